// One page of the hypertext as an HTML file of the site.
#include "web_export/page_html.h"

#include <algorithm>

#include "line_image.h"
#include "web_export/html_text.h"

namespace hx::web_export {

// Turns the text of one page into a whole HTML file. RenderPageHtml drops a UTF-8 byte order mark,
// splits the text into lines, takes the title from the first and passes each line to AppendLine,
// which asks button_at for the line's button and has AppendButton write it. Page text is escaped
// in the page's own encoding, names and URLs as UTF-8. The lines are views into the caller's text,
// which has to live through the call. Class names written below must match the selectors of this
// stylesheet.
const std::string_view kStylesheet =
    "body { margin: 0; color: #111; background: #fdfdf8; }\n"
    "nav { font-family: sans-serif; font-size: 14px; padding: 4px 8px;"
    " background: #e8e8e0; }\n"
    "nav a { margin-right: 1em; }\n"
    ".page, .tree, .report { font-family: \"Noto Sans Mono CJK JP\", \"Noto Sans Mono\","
    " monospace; font-size: 16px; line-height: 20px; white-space: pre; margin: 0;"
    " padding: 0 8px; overflow-x: auto; }\n"
    // The last line can still scroll to the top of the view.
    ".page { padding-bottom: calc(100vh - 20px); }\n"
    ".l { display: block; min-height: 20px; }\n"
    ".f { color: #b00; }\n"
    ".w { display: inline-block; width: 2ch; }\n"
    "a.b { color: #0645ad; }\n"
    ".run { color: #555; border-bottom: 1px dotted #555; cursor: help; }\n"
    ".missing { color: #a00; text-decoration: line-through; }\n"
    ".push-out, .end-start { background: #eef; }\n"
    ".report td { padding-right: 1em; vertical-align: top; }\n";

namespace {

// The line flag as the viewer sets it: a closing button character after an
// opening one, byte for byte.
bool HoldsButton(std::string_view line, char open_button, char close_button) {
  const size_t open = line.find(open_button);
  if (open == std::string_view::npos) return false;
  // When both button characters are the same, one of them is enough to set the flag, though
  // AppendLine needs a second one to draw a button.
  return open_button == close_button || line.find(close_button, open + 1) != std::string_view::npos;
}

void AppendButton(const SiteButton& button, TextEncoding encoding, std::string_view text,
                  std::string* out) {
  // A link is finished inside the switch. The other two kinds only open their span there and share
  // the code below it, which writes the note as the tooltip and closes the span.
  switch (button.kind) {
    case SiteButton::Kind::kLink:
      *out += "<a class=\"b\" href=\"";
      *out += EscapeUtf8(button.url);
      *out += "\">";
      AppendHtmlText(encoding, text, out);
      *out += "</a>";
      return;
    case SiteButton::Kind::kInert: *out += "<span class=\"run\" title=\""; break;
    case SiteButton::Kind::kMissing: *out += "<span class=\"missing\" title=\""; break;
  }
  *out += EscapeUtf8(button.note);
  *out += "\">";
  AppendHtmlText(encoding, text, out);
  *out += "</span>";
}

void AppendLine(const PageHtmlInput& page, int index, std::string_view line, std::string* out) {
  // Most lines hold no tab: they are their own image.
  std::string expanded;
  // The view points into the line or into the expanded string, which is declared outside the if so
  // that it outlives the view.
  std::string_view image = line;
  if (line.find('\t') != std::string_view::npos) {
    expanded = ExpandTabs(line, page.encoding);
    image = expanded;
  }
  *out += "<span class=\"l\" id=\"L";
  *out += std::to_string(index);
  *out += "\"><span class=\"f\">";
  *out += HoldsButton(line, page.open_button, page.close_button) ? '.' : ' ';
  *out += "</span>";
  const SiteButton* button = page.button_at ? page.button_at(index) : nullptr;
  // Searched in the expanded image, since tabs shift the offsets, and by characters of the
  // encoding, so that the second byte of a double-byte character is not taken for a button
  // character.
  const size_t open = button ? FindChar(page.encoding, image, page.open_button) : std::string::npos;
  const size_t close = open == std::string::npos
                           ? open
                           : FindChar(page.encoding, image, page.close_button, open + 1);
  // Without a button, or without both of its characters in the image, the whole line is plain
  // text.
  if (close == std::string::npos) {
    AppendHtmlText(page.encoding, image, out);
  } else {
    AppendHtmlText(page.encoding, image.substr(0, open), out);
    // The button's own characters belong to its text. In "a<b>c" open is 1 and close is 3: "a"
    // goes before, "<b>" is the button and "c" follows.
    AppendButton(*button, page.encoding, image.substr(open, close + 1 - open), out);
    AppendHtmlText(page.encoding, image.substr(close + 1), out);
  }
  *out += "</span>";
}

// The first line without the blanks around it.
std::string_view TitleOf(const std::vector<std::string_view>& lines) {
  // Needs at least one line, which SplitPageLines gives even for an empty text.
  std::string_view title = lines.front();
  while (!title.empty() && (title.front() == ' ' || title.front() == '\t')) title.remove_prefix(1);
  while (!title.empty() && (title.back() == ' ' || title.back() == '\t')) title.remove_suffix(1);
  return title;
}

}  // namespace

// A line end closes a line and opens no new one: "a\nb\n" and "a\nb" both give two lines, "a\n\n"
// gives "a" and an empty one. The views are valid only as long as the text is.
std::vector<std::string_view> SplitPageLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Counts without building the lines and must stay in step with SplitPageLines: "a\nb\n" has 2 ends
// and gives 2, "a\nb" has 1 and gives 1 + 1 = 2, an empty text gives 0 + 1 = 1.
size_t PageLineCount(std::string_view text) {
  const size_t ends = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  return ends + (text.empty() || !text.ends_with('\n') ? 1 : 0);
}

std::string EscapeUtf8(std::string_view text) { return HtmlText(TextEncoding::kUtf8, text); }

std::string HtmlHead(std::string_view title_html, std::string_view root_url) {
  std::string head =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src "
      "'none'\">\n<meta name=\"viewport\" content=\"width=device-width\">\n<title>";
  // Goes in as it is, so the caller has to escape the title; the root URL is escaped here.
  head += title_html;
  head += "</title>\n<link rel=\"stylesheet\" href=\"";
  head += EscapeUtf8(root_url);
  head += kStylesheetName;
  head += "\">\n</head>\n<body>\n";
  return head;
}

std::string RenderPageHtml(const PageHtmlInput& page) {
  std::string_view text = page.text;
  if (page.encoding == TextEncoding::kUtf8 && text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    text.remove_prefix(kUtf8Bom.size());
  }
  const std::vector<std::string_view> lines = SplitPageLines(text);
  std::string title;
  AppendHtmlText(page.encoding, TitleOf(lines), &title);
  std::string out;
  // Only a first guess at the size to save reallocations: 1000 bytes of text reserve 3024.
  out.reserve(text.size() * 2 + 1024);
  // A first line that is empty or blank leaves no title, so the page's name takes its place.
  out += HtmlHead(title.empty() ? EscapeUtf8(page.name) : title, page.root_url);
  out += "<nav><a href=\"";
  out += EscapeUtf8(page.root_url);
  out += "index.html\">index</a><a href=\"";
  out += EscapeUtf8(page.root_url);
  out += "report.html\">report</a><span class=\"name\">";
  out += EscapeUtf8(page.name);
  out += "</span></nav>\n<div class=\"page";
  const std::string_view first = lines.front();
  // Testing a single byte is enough: the second byte of a Shift-JIS character is 0x40 or above, so
  // it is never "*" (0x2A) or "!" (0x21).
  if (first.size() >= 2 && first[1] == '*') out += " push-out-page";
  if (first.size() >= 2 && first[1] == '!') out += " end-start-page";
  out += "\">";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && first.size() >= 2 && (first[1] == '*' || first[1] == '!')) {
      out += first[1] == '*' ? "<div class=\"push-out\" title=\"push-out page\">"
                             : "<div class=\"end-start\" title=\"end-start page\">";
      AppendLine(page, 0, lines[0], &out);
      out += "</div>";
      continue;
    }
    AppendLine(page, static_cast<int>(i), lines[i], &out);
  }
  out += "</div>\n";
  out += kHtmlTail;
  return out;
}

}  // namespace hx::web_export
