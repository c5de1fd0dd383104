// The title walk: one entry per page reached, the way to it in the name chain.
#include "title_tree/title_walk.h"

#include <utility>

#include "common/listed_name.h"
#include "title_tree/tree_entry.h"

namespace hx::title_tree {
namespace {

constexpr char kOverStepsText[] = "----Over steps !!\n";

// The file a name stands for: a button may give it in the quoted form.
std::string PageFile(const std::string& name) { return UnquoteName(name).value_or(name); }

// The name as an entry's button writes it, so that the viewer opens the very
// page that was walked.
std::string EntryName(const std::string& name) { return ListedName(PageFile(name)); }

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
  if (found == known_pages_.end())
    found = known_pages_.emplace(name, read_page_(PageFile(name))).first;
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
  Emit(FormatTreeEntry(depth_, EntryName(name), page.title));
  if (depth_ == kDepthMax) return WalkEnd::kOverSteps;
  ++depth_;
  for (const std::string& target : page.targets) {
    if (stopped_) break;
    if (!chain_.ShouldFollow(target, depth_)) continue;
    chain_.names[depth_] = target;
    if (Walk(target) == WalkEnd::kOverSteps)
      Emit(FormatTreeEntry(depth_, EntryName(target), kOverStepsText));
  }
  --depth_;
  return WalkEnd::kWalked;
}

}  // namespace hx::title_tree
