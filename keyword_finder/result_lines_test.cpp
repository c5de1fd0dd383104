/*
 * Checks the result page's line builders on plain strings, comparing whole lines including the
 * final "\n". Shift-JIS samples are there to show that shortening a line drops a double-byte
 * character whole.
 */
#include "keyword_finder/result_lines.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace hx::keyword_finder {
namespace {

using test::Sjis;

TEST(FirstLineText, Cases) {
  struct Case {
    std::string data, expected;
  } cases[] = {
      {"", "---No first line !!\n"},
      {"Shopping list\r\nmilk\r\n", "Shopping list\n"},
      {"Shopping list\nmilk\n", "Shopping list\n"},
      {"\r\nsecond", "\n"},
      // The only line without a line end loses its last character.
      {"only", "onl\n"},
      {Sjis("日本"), Sjis("日") + "\n"},
      {"a\rb\n", "a\rb\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(FirstLineText(c.data), c.expected);
  }
}

TEST(FirstLineText, AtMost255Characters) {
  // 254 characters plus "\n" make exactly 255, the longest line kept whole; one more character
  // costs the last "b".
  std::string fits(254, 'a');
  EXPECT_EQ(FirstLineText(fits + "\r\nnext"), fits + "\n");
  std::string longer(255, 'b');
  EXPECT_EQ(FirstLineText(longer + "\nnext"), std::string(254, 'b') + "\n");
  // A cut never leaves half a double-byte character.
  std::string wide = "x";
  for (int i = 0; i < 150; ++i) wide += Sjis("字");
  std::string cut = FirstLineText(wide + "\n");
  // Double-byte characters start at odd offsets after the "x", so a cut at 254 would split the one
  // starting at 253. What stays is 1 + 126 * 2 = 253 bytes.
  EXPECT_EQ(cut, wide.substr(0, 253) + "\n");
}

TEST(ResultLines, Formats) {
  EXPECT_EQ(HitResultLine('<', '>', "MEMO.TXT", 12, "Shopping list\n"),
            "<MEMO.TXT -\\12> Shopping list\n");
  EXPECT_EQ(ListingLine('[', ']', "README.", "---No first line !!\n"),
            "[README.] ---No first line !!\n");
}

}  // namespace
}  // namespace hx::keyword_finder
