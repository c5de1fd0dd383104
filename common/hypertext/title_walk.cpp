// The title walk: one entry per page reached, the way to it in the name chain.
#include "title_walk.h"

#include <utility>

#include "listed_name.h"
#include "tree_entry.h"

namespace hx::title_tree {
namespace {

constexpr char kOverStepsText[] = "----Over steps !!\n";

// The file a name stands for: a button may give it in the quoted form.
std::string PageFile(const std::string& name) { return UnquoteName(name).value_or(name); }

// The name as an entry's button writes it, so that the viewer opens the very
// page that was walked (a start page named without a "." included).
std::string EntryName(const std::string& name) { return ListedPageName(PageFile(name)); }

}  // namespace

TitleWalk::TitleWalk(PageReader read_page, EntrySink write_entry)
    : read_page_(std::move(read_page)),
      write_entry_([write = std::move(write_entry)](const Entry& entry) {
        return write(std::string(entry.text));
      }) {}

TitleWalk::TitleWalk(PageReader read_page, EncodedEntrySink write_entry)
    : read_page_(std::move(read_page)),
      write_entry_([write = std::move(write_entry)](const Entry& entry) {
        return write(std::string(entry.text), entry.encoding);
      }) {}

TitleWalk::TitleWalk(PageReader read_page, EntryVisit visit_entry)
    : read_page_(std::move(read_page)), write_entry_(std::move(visit_entry)) {}

WalkEnd TitleWalk::WalkStart(const std::string& start_name) {
  chain_.names[0] = start_name;
  depth_ = 0;
  return Walk(pages_.Add(start_name));
}

void TitleWalk::EmitEntry(const std::string& name, std::string_view text,
                          TextEncoding text_encoding) {
  // The text (a title) keeps its bytes; the name shows the character an
  // escape in it stands for, which takes the entry into UTF-8.
  const std::string listed = EntryName(name);
  const TextEncoding encoding = EncodingForName(listed, text_encoding);
  const std::string entry =
      FormatTreeEntry(depth_, NameForPage(listed, encoding),
                      ConvertForPage(text_encoding, text, encoding), encoding);
  if (!write_entry_({depth_, PageFile(name), entry, encoding})) stopped_ = true;
}

WalkEnd TitleWalk::Walk(PageId page) {
  const std::string name(pages_.Name(page));
  if (!pages_.IsRead(page)) pages_.Keep(page, read_page_(PageFile(name)));
  const PageStore::Kept kept = pages_.KeptOf(page);
  if (!kept.opened) return WalkEnd::kNotOpened;
  if (!kept.has_line) return WalkEnd::kEmpty;
  EmitEntry(name, kept.title, kept.encoding);
  if (depth_ == kDepthMax) return WalkEnd::kOverSteps;
  ++depth_;
  PageStore::Targets targets = kept.targets;
  for (PageId target; !stopped_ && targets.Next(&target);) {
    const std::string_view target_name = pages_.Name(target);
    if (!chain_.ShouldFollow(target_name, depth_)) continue;
    chain_.names[depth_] = target_name;
    if (Walk(target) == WalkEnd::kOverSteps)
      EmitEntry(std::string(target_name), kOverStepsText, TextEncoding::kShiftJis);
  }
  --depth_;
  return WalkEnd::kWalked;
}

}  // namespace hx::title_tree
