// Button extraction from a page line.
#include "button.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace hx {
namespace {

using test::Sjis;

TEST(ButtonExtraction, Targets) {
  const std::string ideographic_space = "\x81\x40";
  struct Case {
    std::string line;
    int taken;
    std::string text;
    bool relative;
  } cases[] = {
      {"see <menu.hpt> here", 8, "menu.hpt", false},
      {"<  padded  >", 8, "padded", false},
      {"<" + ideographic_space + "wide" + ideographic_space + ">", 6, "wide", false},
      {"<first> and <second>", 5, "first", false},
      {"<sub\\a.hpt>", 9, "sub\\a.hpt", true},
      {"<*sub>", 4, "sub", true},
      {"<c:\\x\\b.hpt>", 10, "c:\\x\\b.hpt", false},
      {"<\\x\\b.hpt>", 8, "\\x\\b.hpt", false},
      {"<!cmd\\x>", 6, "!cmd\\x", false},
      {"<dir )list.txt>", 13, "dir >list.txt", false},
      {"<sort (in.txt>", 12, "sort <in.txt", false},
      {"<   >", 0, "", false},
      {"<>", 0, "", false},
      {"<open only", 0, "open only", false},
      // 表 ends in 0x5C: no backslash, so no relative mark.
      {"<" + Sjis("表") + ".hpt>", 6, Sjis("表") + ".hpt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ButtonTarget target;
    target.relative = true;  // a mark left over must be cleared
    EXPECT_EQ(ExtractButton(c.line, '<', '>', &target), c.taken);
    EXPECT_EQ(target.text, c.text);
    EXPECT_EQ(target.relative, c.relative);
  }
}

// The ideographic space is looked for byte by byte, not character by
// character: "ａ" (0x82 0x81) before "@" (0x40) holds the bytes 0x81 0x40, and
// they read as one, blanks that cut the button text.
TEST(ButtonExtraction, IdeographicSpaceIsFoundAcrossCharacters) {
  ButtonTarget target;
  EXPECT_EQ(ExtractButton("<" + Sjis("ａ") + "@x>", '<', '>', &target), 4);
  EXPECT_EQ(target.text, "\x82  x");
  EXPECT_EQ(ExtractButton("<@" + Sjis("ａ") + "@>", '<', '>', &target), 4);
  EXPECT_EQ(target.text, "@\x82");
}

TEST(ButtonExtraction, NoButtonKeepsTheTargetAndClearsTheMark) {
  ButtonTarget target{"sub", true};
  EXPECT_EQ(ExtractButton("plain text", '<', '>', &target), 0);
  EXPECT_EQ(target.text, "sub");
  EXPECT_FALSE(target.relative);
}

TEST(ButtonExtraction, OtherButtonCharacters) {
  ButtonTarget target;
  EXPECT_EQ(ExtractButton("<no> [yes.hpt]", '[', ']', &target), 7);
  EXPECT_EQ(target.text, "yes.hpt");
}

}  // namespace
}  // namespace hx
