// Writing hxlink's page.
#include "link_check/link_page.h"

#include "listed_name.h"
#include "page_pieces.h"

namespace hx::link_check {

// Builds a hypertext page through one writer, and tells such a page later by its first line, so
// the header has to go out before any other line or button.
bool LinkPage::Header() { return page_.Write(std::string(kHeaderLine) + "\n\n"); }

bool LinkPage::Line(std::string_view text) { return page_.Write(std::string(text) + "\n"); }

bool LinkPage::PageButton(const std::string& dos_path, int line, std::string_view text,
                          TextEncoding encoding) {
  // A start line is the one word the quoted form of a name may carry.
  std::string button(1, open_);
  button += ListedPageName(dos_path, open_, close_);
  // Index 0 still gets its word, for -1 alone means the top: index 11 adds " -\11" behind the
  // name.
  if (line >= 0) button += " -\\" + std::to_string(line);
  button += close_;
  if (!page_.WriteNames(button)) return false;
  if (text.empty()) return page_.Write("\n");
  return page_.Write("  " + ListedText(text, open_, close_) + "\n", encoding);
}

bool IsLinkPage(const std::string& dos_path) {
  FilePieces pieces;
  std::string first;
  if (!pieces.Open(dos_path) || !pieces.Next(&first, kHeaderLine.size() + 1)) return false;
  if (first.ends_with('\n')) first.pop_back();
  return first == kHeaderLine;
}

}  // namespace hx::link_check
