// Page text as HTML: escapes, conversion from Shift-JIS, and what becomes
// of bytes that are no character.
#include "web_export/html_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/sandbox.h"

namespace hx::web_export {
namespace {

constexpr TextEncoding kSjis = TextEncoding::kShiftJis;
constexpr TextEncoding kUtf8 = TextEncoding::kUtf8;
const std::string kFffd = "\xEF\xBF\xBD";

TEST(HtmlText, MarkupIsEscapedInBothEncodings) {
  for (TextEncoding encoding : {kSjis, kUtf8}) {
    EXPECT_EQ(HtmlText(encoding, "<script>alert(1)</script>"),
              "&lt;script&gt;alert(1)&lt;/script&gt;");
    EXPECT_EQ(HtmlText(encoding, "a&b \"c\" 'd'"), "a&amp;b &quot;c&quot; &#39;d&#39;");
  }
}

TEST(HtmlText, ShiftJisBecomesUtf8) {
  const std::string utf8 = "日本語のページ、ｶﾀｶﾅ、表示";
  EXPECT_EQ(HtmlText(kSjis, test::Sjis(utf8)), utf8);
  // A second byte in the ASCII range stays part of its character.
  EXPECT_EQ(HtmlText(kSjis, test::Sjis("ソ表")), "ソ表");
  EXPECT_EQ(HtmlText(kUtf8, utf8), utf8);
}

TEST(HtmlText, BrokenBytesAndControlCodesBecomeReplacementCharacters) {
  const struct {
    TextEncoding encoding;
    std::string in;
    std::string out;
  } kCases[] = {
      {kSjis, "\x82 ", kFffd + " "},                   // a first byte without its second
      {kSjis, "a\x82", "a" + kFffd},                   // cut by the end
      {kSjis, "\x80\xA0\xFD", kFffd + kFffd + kFffd},  // no character at all
      {kSjis,
       "a\x01"
       "b\x7F",
       "a" + kFffd + "b" + kFffd},
      {kUtf8, "\xC3(", kFffd + "("},
      {kUtf8, "\xC2\x85", kFffd},                      // a C1 control code
      {kUtf8, "\xED\xA0\x80", kFffd + kFffd + kFffd},  // a surrogate
      {kUtf8, "\x1B[2J", kFffd + "[2J"},
  };
  for (const auto& c : kCases) EXPECT_EQ(HtmlText(c.encoding, c.in), c.out) << c.in;
}

TEST(HtmlText, NarrowDrawnDoubleByteCharactersAreSetTwoColumnsWide) {
  // Box drawing in a Shift-JIS page is two columns on the screen, one in most fonts.
  const std::string wide = "<span class=\"w\">─</span>";
  EXPECT_EQ(HtmlText(kSjis, test::Sjis("─表")), wide + "表");
  // A UTF-8 page gives it the one column Unicode gives it, as the screen does.
  EXPECT_EQ(HtmlText(kUtf8, "─表"), "─表");
  EXPECT_EQ(HtmlText(kUtf8, "表"), "表");
  EXPECT_EQ(HtmlText(kUtf8, "é"), "é");
}

}  // namespace
}  // namespace hx::web_export
