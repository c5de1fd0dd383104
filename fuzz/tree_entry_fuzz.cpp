// hxtl's tree entry writer and page reading on any input. Input: a depth
// (one byte), a page name, a NUL, then the page text. Checks: an entry is
// one line that ends in one line end, is indented two blanks per level, holds
// the entry text with tabs expanded, stops at the screen width only, and on
// well-formed Shift-JIS never ends inside a double-byte character; a title
// is the start of the first line and fits its buffer.
#include <string>

#include "fuzz/fuzz_support.h"
#include "page_facts.h"
#include "tree_entry.h"

namespace {

using hx::fuzz::Check;

void CheckEntry(int depth, std::string_view name, std::string_view text, bool well_formed) {
  std::string entry = hx::title_tree::FormatTreeEntry(depth, name, text);
  Check(!entry.empty() && entry.find('\n') == entry.size() - 1, "one line with one line end");
  const std::string indent(2 * depth, ' ');
  Check(entry.starts_with(indent), "two blanks per level");
  std::string body = entry.substr(indent.size(), entry.size() - indent.size() - 1);
  Check(body.find('\t') == std::string::npos, "tabs expanded");

  // The whole entry text with its tabs expanded from the start column.
  std::string full = "<" + std::string(name) + ">" + std::string(text);
  full = full.substr(0, full.find('\n'));
  std::string expanded;
  long column = 4L * depth;
  for (char c : full) {
    if (c == '\t') {
      do expanded += ' ';
      while (++column % 8 != 0);
    } else {
      expanded += c;
      ++column;
    }
  }
  Check(expanded.starts_with(body), "the entry is the start of its text");
  const long end_column = 4L * depth + static_cast<long>(body.size());
  if (body.size() < expanded.size()) {
    Check(end_column >= hx::title_tree::kEntryColumns, "the cut comes only at the width");
    Check(end_column <= std::max<long>(hx::title_tree::kEntryColumns, 4L * depth + 1) + 1,
          "the cut is at most one byte past the width");
  }
  if (well_formed && body.size() < expanded.size()) {
    Check(hx::SjisKindAt(expanded, body.size()) != hx::SjisByteKind::kTrail, "no split character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string_view input = hx::fuzz::AsText(data, size);
  const int depth = static_cast<unsigned char>(input[0]) % 24;
  std::vector<std::string_view> parts = hx::fuzz::SplitAtNul(input.substr(1), 2);
  std::string_view name = parts[0];
  std::string_view text = parts.size() > 1 ? parts[1] : std::string_view();
  CheckEntry(depth, name, text, false);
  CheckEntry(depth, hx::fuzz::WellFormedSjis(name), hx::fuzz::WellFormedSjis(text), true);

  std::string page = hx::DosTextDecode(text);
  hx::PageFacts facts = hx::title_tree::ParsePage(page);
  Check(facts.title.size() <= hx::title_tree::kTitleBytesMax, "title fits its buffer");
  Check(page.starts_with(facts.title), "title is the start of the page");
  Check(facts.title.find('\n') == std::string::npos || facts.title.back() == '\n',
        "title is one line");
  for (const std::string& target : facts.targets) {
    Check(target.size() <= hx::title_tree::kPieceBytesMax, "a target fits its piece");
  }
  return 0;
}
