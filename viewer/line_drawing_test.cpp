#include "viewer/line_drawing.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

TEST(LineImage, TabsExpandToMultiplesOfEight) {
  EXPECT_EQ(BuildLineImage("a\tb", 1), "a       b");
  EXPECT_EQ(BuildLineImage("\tx", 1), "        x");
  EXPECT_EQ(BuildLineImage("12345\t6", 1), "12345   6");
  EXPECT_EQ(BuildLineImage("1234567\t\t8", 1), std::string("1234567") + std::string(9, ' ') + "8");
}

TEST(LineImage, OtherBytesAreCopiedUnchanged) {
  EXPECT_EQ(BuildLineImage("%s %d\x1b[2J\r", 1), "%s %d\x1b[2J\r");
}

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
      {"tab counts its blanks", "\t" + std::string(80, 'b'), std::string(8, ' ') + std::string(69, 'b')},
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

}  // namespace
}  // namespace hx::viewer
