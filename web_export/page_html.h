// One page of the hypertext as an HTML file of the site.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace hx::web_export {

/// The stylesheet every file of the site uses, written once at its root.
inline constexpr std::string_view kStylesheetName = "hxweb.css";
extern const std::string_view kStylesheet;

/// What the button of a line becomes in the site.
struct SiteButton {
  enum class Kind {
    kLink,    // a link to a page, an anchor or a copied file
    kInert,   // a program or command: marked text, never a link
    kMissing  // what it names is not there, or was not copied
  };
  Kind kind = Kind::kInert;
  /// kLink: the URL, already escaped.
  std::string url;
  /// The tooltip (UTF-8): the command line of a program, why a link is missing.
  std::string note;
};

struct PageHtmlInput {
  /// The page's text as read (line ends "\n", no CR, nothing after Ctrl+Z).
  std::string_view text;
  TextEncoding encoding = TextEncoding::kShiftJis;
  char open_button = '<';
  char close_button = '>';
  /// The page's name as the site shows it (UTF-8).
  std::string_view name;
  /// The relative URL of the site's root folder from this file ("" or "../").
  std::string_view root_url;
  /// The button of a line, by line index; nullptr where the line has none.
  std::function<const SiteButton*(int line)> button_at;
};

/// The lines of a page's text as the viewer splits it: a "\n" ends a line,
/// text after the last one is a last line, and an empty text is one empty line.
std::vector<std::string_view> SplitPageLines(std::string_view text);
/// The number of lines SplitPageLines gives.
size_t PageLineCount(std::string_view text);

/// The HTML file of a page: UTF-8 with lang="ja", the text in a fixed-width
/// block with tabs expanded as the viewer expands them, every line an
/// element with the id "L<N>" (N counted from 0) led by the viewer's line
/// flag ("." for a line holding a button, else a blank), each line's button
/// (from its first opening button character to the next closing one) as
/// `button_at` says, every character of the text escaped. The first line of
/// a push-out ("*" as its second byte) or end-start ("!") page is marked.
std::string RenderPageHtml(const PageHtmlInput& page);

/// The head of any HTML file of the site, up to and including "<body>":
/// the title (already HTML text), the stylesheet from `root_url`, and a
/// policy that lets no script run.
std::string HtmlHead(std::string_view title_html, std::string_view root_url);
inline constexpr std::string_view kHtmlTail = "</body>\n</html>\n";

/// `text` (UTF-8) escaped for HTML text or a quoted attribute.
std::string EscapeUtf8(std::string_view text);

}  // namespace hx::web_export
