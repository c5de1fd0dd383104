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
    : read_page_(std::move(read_page)),
      write_entry_([write = std::move(write_entry)](const std::string& entry, TextEncoding) {
        return write(entry);
      }) {}

TitleWalk::TitleWalk(PageReader read_page, EncodedEntrySink write_entry)
    : read_page_(std::move(read_page)), write_entry_(std::move(write_entry)) {}

WalkEnd TitleWalk::WalkStart(const std::string& start_name) {
  chain_.names[0] = start_name;
  depth_ = 0;
  return Walk(Slot(start_name));
}

TitleWalk::KnownPage& TitleWalk::Slot(const std::string& name) {
  auto [found, added] = known_pages_.try_emplace(name);
  if (added) found->second.name = &found->first;
  return found->second;
}

void TitleWalk::Read(KnownPage& page) {
  PageFacts facts = read_page_(PageFile(*page.name));
  page.read = true;
  page.opened = facts.opened;
  page.has_line = facts.has_line;
  page.title = std::move(facts.title);
  page.encoding = facts.encoding;
  page.targets.reserve(facts.targets.size());
  for (const std::string& target : facts.targets) page.targets.push_back(&Slot(target));
}

void TitleWalk::Emit(const std::string& entry, TextEncoding encoding) {
  if (!write_entry_(entry, encoding)) stopped_ = true;
}

WalkEnd TitleWalk::Walk(KnownPage& page) {
  if (!page.read) Read(page);
  if (!page.opened) return WalkEnd::kNotOpened;
  if (!page.has_line) return WalkEnd::kEmpty;
  const std::string entry_name =
      ConvertForPage(TextEncoding::kShiftJis, EntryName(*page.name), page.encoding);
  Emit(FormatTreeEntry(depth_, entry_name, page.title, page.encoding), page.encoding);
  if (depth_ == kDepthMax) return WalkEnd::kOverSteps;
  ++depth_;
  for (KnownPage* target : page.targets) {
    if (stopped_) break;
    if (!chain_.ShouldFollow(*target->name, depth_)) continue;
    chain_.names[depth_] = *target->name;
    if (Walk(*target) == WalkEnd::kOverSteps)
      Emit(FormatTreeEntry(depth_, EntryName(*target->name), kOverStepsText),
           TextEncoding::kShiftJis);
  }
  --depth_;
  return WalkEnd::kWalked;
}

}  // namespace hx::title_tree
