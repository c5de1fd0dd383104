// The page hxlink writes: its header, headings, and buttons to pages and lines.
#pragma once

#include <string>
#include <string_view>

#include "built_page.h"
#include "dos_file.h"

namespace hx::link_check {

/// The first line of every page hxlink writes (with its trailing blank).
inline constexpr std::string_view kHeaderLine = ".---------- HXlink output ";

class LinkPage {
 public:
  /// `out` is open on the page; buttons are written with the two characters.
  LinkPage(TextWriter& out, char open_button, char close_button)
      : page_(out), open_(open_button), close_(close_button) {}

  /// The header line and an empty line.
  bool Header();
  /// A line of ASCII text; "\n" is added.
  bool Line(std::string_view text);
  /// A button that opens the page `dos_path` at line index `line` (-1: at
  /// its top), followed by two blanks and `text` (in `encoding`) when it is
  /// not empty.
  bool PageButton(const std::string& dos_path, int line, std::string_view text = {},
                  TextEncoding encoding = TextEncoding::kShiftJis);

 private:
  BuiltPage page_;
  char open_;
  char close_;
};

/// True when the page at `dos_path` begins with hxlink's header line: a page
/// hxlink wrote, which is nobody's orphan and may be written over unasked.
bool IsLinkPage(const std::string& dos_path);

}  // namespace hx::link_check
