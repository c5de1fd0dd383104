// The title walk: one entry per page reached, the way to it in the name chain.
#include "title_tree/title_walk.h"

#include <utility>

#include "title_tree/tree_entry.h"

namespace hx::title_tree {
namespace {

constexpr char kOverStepsText[] = "----Over steps !!\n";

}  // namespace

TitleWalk::TitleWalk(PageReader read_page, EntrySink write_entry)
    : read_page_(std::move(read_page)), write_entry_(std::move(write_entry)) {}

WalkEnd TitleWalk::WalkStart(const std::string& start_name) {
  chain_.names[0] = start_name;
  depth_ = 0;
  return Walk(start_name);
}

const PageFacts& TitleWalk::Facts(const std::string& name) {
  auto found = known_pages_.find(name);
  if (found == known_pages_.end()) found = known_pages_.emplace(name, read_page_(name)).first;
  return found->second;
}

void TitleWalk::Emit(const std::string& entry) {
  if (!write_entry_(entry)) stopped_ = true;
}

WalkEnd TitleWalk::Walk(const std::string& name) {
  // Entries of the map stay where they are while it grows, so `page` holds.
  const PageFacts& page = Facts(name);
  if (!page.opened) return WalkEnd::kNotOpened;
  if (!page.has_line) return WalkEnd::kEmpty;
  Emit(FormatTreeEntry(depth_, name, page.title));
  if (depth_ == kDepthMax) return WalkEnd::kOverSteps;
  ++depth_;
  for (const std::string& target : page.targets) {
    if (stopped_) break;
    if (!chain_.ShouldFollow(target, depth_)) continue;
    chain_.names[depth_] = target;
    if (Walk(target) == WalkEnd::kOverSteps)
      Emit(FormatTreeEntry(depth_, target, kOverStepsText));
  }
  --depth_;
  return WalkEnd::kWalked;
}

}  // namespace hx::title_tree
