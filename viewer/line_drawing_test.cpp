/*
 * Checks which bytes a page line turns into, where the right edge cuts it, and where keyword hits
 * land in the result. BuildLineImage and HitSpans are called directly, so no console is needed and
 * DrawLine itself is not run. The cases share no state; tables of cases carry a name that
 * SCOPED_TRACE prints when one fails.
 */
#include "viewer/line_drawing.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

// Tab stops count from the start of the text, not from the screen column: a leading tab gives 8
// blanks although drawing starts at column 1. In the last case the first tab adds 1 blank (7 to 8)
// and the second 8 more (8 to 16), 9 in all.
TEST(LineImage, TabsExpandToMultiplesOfEight) {
  EXPECT_EQ(BuildLineImage("a\tb", 1), "a       b");
  EXPECT_EQ(BuildLineImage("\tx", 1), "        x");
  EXPECT_EQ(BuildLineImage("12345\t6", 1), "12345   6");
  EXPECT_EQ(BuildLineImage("1234567\t\t8", 1), std::string("1234567") + std::string(9, ' ') + "8");
}

TEST(LineImage, OtherBytesAreCopiedUnchanged) {
  EXPECT_EQ(BuildLineImage("%s %d\x1b[2J\r", 1), "%s %d\x1b[2J\r");
}

// From column 1 the limit is 78 - 1 = 77 columns. A kanji after 76 letters begins inside it and is
// kept whole, so that image is 78 columns wide.
TEST(LineImage, RightEdgeCutKeepsDoubleByteCharacterWhole) {
  const std::string kanji = "\x93\xfa";  // 日
  const struct {
    const char* name;
    std::string text;
    std::string image;
  } cases[] = {
      {"100 letters show 77", std::string(100, 'a'), std::string(77, 'a')},
      {"exactly 77 not cut", std::string(77, 'a'), std::string(77, 'a')},
      {"kanji at bytes 77-78 shows whole", std::string(76, 'a') + kanji + "zz",
       std::string(76, 'a') + kanji},
      {"kanji at bytes 76-77 shows 77", std::string(75, 'a') + kanji + "zz",
       std::string(75, 'a') + kanji},
      {"half-width kana is one byte", std::string(76, 'a') + "\xb1\xb2\xb3",
       std::string(76, 'a') + "\xb1"},
      {"tab counts its blanks", "\t" + std::string(80, 'b'),
       std::string(8, ' ') + std::string(69, 'b')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildLineImage(c.text, 1), c.image);
  }
}

TEST(LineImage, LimitDependsOnColumn) {
  EXPECT_EQ(BuildLineImage(std::string(100, 'a'), 0).size(), 78u);
  EXPECT_EQ(BuildLineImage(std::string(100, 'a'), 70).size(), 8u);
}

// Two bounds act here: the line end, max(78, columns - 2), and the screen edge, which wins. At 60
// columns from column 1 the edge leaves 59; at 132 the line end is 130, so 129 letters fit.
TEST(LineImage, NarrowScreenCutsAtItsEdge) {
  const std::string kanji = "\x93\xfa";  // 日
  const struct {
    const char* name;
    std::string text;
    int columns;
    std::string image;
  } cases[] = {
      {"60 columns hold 59 bytes from column 1", std::string(100, 'a'), 60, std::string(59, 'a')},
      {"kanji ending on the last column", std::string(57, 'a') + kanji + "z", 60,
       std::string(57, 'a') + kanji},
      {"kanji across the edge goes whole", std::string(58, 'a') + kanji + "z", 60,
       std::string(58, 'a')},
      {"79 columns keep the kanji past the limit", std::string(76, 'a') + kanji, 79,
       std::string(76, 'a') + kanji},
      {"78 columns have no room for it", std::string(76, 'a') + kanji, 78, std::string(76, 'a')},
      {"wider screens move the limit to their edge", std::string(200, 'a'), 132,
       std::string(129, 'a')},
      {"there a kanji completing past the limit stays", std::string(128, 'a') + kanji, 132,
       std::string(128, 'a') + kanji},
      {"and one beginning past it goes", std::string(129, 'a') + kanji, 132, std::string(129, 'a')},
      {"a screen narrower than the column", "abc", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildLineImage(c.text, 1, TextEncoding::kShiftJis, c.columns), c.image);
  }
}

// Spans are byte offsets in the expanded image, not columns.
TEST(HitSpans, ImagePositionsOfTheHits) {
  using Spans = std::vector<std::pair<size_t, size_t>>;
  const struct {
    const char* name;
    std::string text;
    std::string keyword;
    size_t image_length;
    Spans spans;
  } cases[] = {
      {"two hits, folded", "Key and KEY", "key", 11, {{0, 3}, {8, 11}}},
      {"overlapping hits joined", "aaaa b", "aa", 6, {{0, 4}}},
      {"a tab before moves them", "\tkey", "key", 11, {{8, 11}}},
      {"cut at the image end", "abc key", "key", 5, {{4, 5}}},
      {"beyond the image end", "abcdef key", "key", 5, {}},
      {"no hit on a second byte", "\x83\x4b\x4b", "K", 3, {{2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HitSpans(c.text, KeywordMatcher(c.keyword), c.image_length), c.spans);
  }
  // UTF-8: a wide character of three bytes before a tab leaves six blanks.
  const KeywordMatcher utf8_hits("key", TextEncoding::kUtf8);
  // The character takes 3 bytes but 2 columns, so the tab adds 6 blanks and the hit starts at byte
  // 3 + 6 = 9.
  EXPECT_EQ(HitSpans("\xE6\x97\xA5\tkey", utf8_hits, 12), (Spans{{9, 12}}));
}

}  // namespace
}  // namespace hx::viewer
