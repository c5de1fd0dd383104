// One page as HTML: lines and their anchors, the line flag, buttons as the
// site shows them, tabs, the marks of a page's mode.
#include "web_export/page_html.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "tests/support/sandbox.h"

namespace hx::web_export {
namespace {

// The tests turn small page texts into HTML and check what a reader of the site would get. Render
// fills a page input, by default Shift-JIS text with "<" and ">" around buttons, and serves the
// buttons of a map through a callback keyed by line number from 0. Lines reduces the result to
// line ids and visible text, for tests of flags, tabs and text. Tests of tags, attributes and page
// marks search the raw HTML instead.
std::string Render(std::string_view text, const std::map<int, SiteButton>& buttons = {},
                   TextEncoding encoding = TextEncoding::kShiftJis, char open = '<',
                   char close = '>') {
  PageHtmlInput input;
  input.text = text;
  input.encoding = encoding;
  input.open_button = open;
  input.close_button = close;
  input.name = "a.hpt";
  input.root_url = "../";
  // The pointer handed out points into the caller's map, which outlives the rendering even when it
  // is the default argument.
  input.button_at = [&buttons](int line) -> const SiteButton* {
    auto at = buttons.find(line);
    return at == buttons.end() ? nullptr : &at->second;
  };
  return RenderPageHtml(input);
}

// The lines of the page block, each its id and its text with the tags taken out.
std::map<std::string, std::string> Lines(const std::string& html) {
  std::map<std::string, std::string> lines;
  // A line may hold inner spans, as inert and missing buttons do. The lookahead accepts a closing
  // tag only before the next line or the end of the block, so an inner one does not cut the line
  // short.
  const std::regex line(
      "<span class=\"l\" id=\"(L[0-9]+)\">(.*?)</span>(?=<span class=\"l\"|</div>)");
  for (std::sregex_iterator it(html.begin(), html.end(), line), end; it != end; ++it) {
    // Only tags go; entities stay, so expected texts spell "&lt;" and keep the flag as their first
    // character.
    lines[(*it)[1]] = std::regex_replace((*it)[2].str(), std::regex("<[^>]*>"), "");
  }
  return lines;
}

TEST(SplitPageLines, AsTheViewerSplitsAPage) {
  // A newline ends a line and opens none after it: "a\nb\n" and "a\nb" both give 2. Empty text
  // still has one line.
  const struct {
    std::string text;
    size_t lines;
  } kCases[] = {{"", 1}, {"\n", 1}, {"a\nb\n", 2}, {"a\nb", 2}, {"a\n\nb", 3}, {"\n\n", 2}};
  for (const auto& c : kCases) EXPECT_EQ(SplitPageLines(c.text).size(), c.lines) << c.text;
}

TEST(RenderPageHtml, EveryLineHasItsAnchorAndFlag) {
  // No button map is given, so the "." flag must come from the text alone. On "x > y < z" no ">"
  // follows the "<", so that line stays unflagged.
  const std::map<std::string, std::string> lines = Lines(Render("title\n<b.hpt>\n\nx > y < z\n[]"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.at("L0"), " title");
  EXPECT_EQ(lines.at("L1"), ".&lt;b.hpt&gt;");
  EXPECT_EQ(lines.at("L2"), " ");
  EXPECT_EQ(lines.at("L3"), " x &gt; y &lt; z");
  EXPECT_EQ(lines.at("L4"), " []");
  // Other button characters mark other lines.
  const std::map<std::string, std::string> square =
      Lines(Render("<b.hpt>\n[b.hpt]", {}, TextEncoding::kShiftJis, '[', ']'));
  EXPECT_EQ(square.at("L0"), " &lt;b.hpt&gt;");
  EXPECT_EQ(square.at("L1"), ".[b.hpt]");
}

TEST(RenderPageHtml, ButtonsBecomeLinksInertTextOrMissingMarks) {
  const std::map<int, SiteButton> buttons = {
      {0, {SiteButton::Kind::kLink, "sub/b.hpt.html#L3", ""}},
      {1, {SiteButton::Kind::kInert, "", "tool.exe /q \"x\" <y>"}},
      {2, {SiteButton::Kind::kMissing, "", "not found"}},
  };
  const std::string html =
      Render("go <  sub\\b.hpt -\\3 > now\n<tool.exe /q>\n<gone.hpt>", buttons);
  EXPECT_NE(
      html.find("go <a class=\"b\" href=\"sub/b.hpt.html#L3\">&lt;  sub\\b.hpt -\\3 &gt;</a> now"),
      std::string::npos);
  EXPECT_NE(html.find("<span class=\"run\" title=\"tool.exe /q &quot;x&quot; &lt;y&gt;\">"
                      "&lt;tool.exe /q&gt;</span>"),
            std::string::npos);
  EXPECT_NE(html.find("<span class=\"missing\" title=\"not found\">&lt;gone.hpt&gt;</span>"),
            std::string::npos);
  // Only the button with a link is one.
  EXPECT_EQ(std::regex_search(html, std::regex("<a [^>]*href=\"[^\"]*(tool|gone)")), false);
}

TEST(RenderPageHtml, TextIsNeverMarkup) {
  const std::string html = Render("<script>alert(1)</script>\n<img src=x onerror=alert(1)>",
                                  {{0, {SiteButton::Kind::kLink, "\"><script>x", ""}}});
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_NE(html.find("href=\"&quot;&gt;&lt;script&gt;x\""), std::string::npos);
  EXPECT_NE(html.find("script-src 'none'"), std::string::npos);
}

TEST(RenderPageHtml, TabsExpandAsOnTheScreenAndTextIsUtf8) {
  // Stops lie every eight columns, not counting the flag: "a" is followed by 7 spaces, the
  // two-column character by 6, and eight digits by a full 8.
  const std::map<std::string, std::string> lines =
      Lines(Render(test::Sjis("a\tb\n表\tc\n12345678\td")));
  EXPECT_EQ(lines.at("L0"), " a       b");
  EXPECT_EQ(lines.at("L1"), " 表      c");  // the character takes two columns
  EXPECT_EQ(lines.at("L2"), " 12345678        d");
  // The title comes from the first line, not from the name "a.hpt" that Render sets.
  const std::string html = Render(test::Sjis("日本語\n"));
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<html lang=\"ja\">"), std::string::npos);
  EXPECT_NE(html.find("<title>日本語</title>"), std::string::npos);
}

TEST(RenderPageHtml, PushOutAndEndStartPagesAreMarked) {
  EXPECT_NE(Render("#* list\nx").find("<div class=\"push-out\""), std::string::npos);
  EXPECT_NE(Render("#! diary\nx").find("<div class=\"end-start\""), std::string::npos);
  // Neither a "#" followed by a space nor a "*!" on a later line sets a mode. The search covers
  // the whole HTML, so a plain page must not hold these words anywhere.
  const std::string plain = Render("#  plain\n*!");
  EXPECT_EQ(plain.find("push-out"), std::string::npos);
  EXPECT_EQ(plain.find("end-start"), std::string::npos);
}

TEST(RenderPageHtml, AByteOrderMarkIsNoText) {
  const std::map<std::string, std::string> lines =
      Lines(Render("\xEF\xBB\xBF#* x", {}, TextEncoding::kUtf8));
  EXPECT_EQ(lines.at("L0"), " #* x");
}

}  // namespace
}  // namespace hx::web_export
