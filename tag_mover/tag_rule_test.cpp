// The tag rule and the command word check.
#include "tag_mover/tag_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::tag_mover {
namespace {

using hx::test::Sjis;

// Each row goes through FindTag and both parts of the tag are compared; nullopt means that no tag
// may come back. The parts differ in "<  c.txt>": name loses the two leading blanks, shown keeps
// them. In the 表 row the second byte of the character is 0x5C, a backslash, and must come through
// unchanged.
TEST(TagRule, Cases) {
  struct Case {
    std::string piece;
    // Both are set or both are empty in a row: the loop tests only name before it reads the two.
    std::optional<std::string> name, shown;
  };
  const std::vector<Case> cases = {
      {"<a.txt>\n", "a.txt", "a.txt"},
      {"see <b.txt memo> here\n", "b.txt", "b.txt"},
      {"<  c.txt>", "c.txt", "  c.txt"},
      {"<readme>", std::nullopt, std::nullopt},
      {"<read me.txt>", std::nullopt, std::nullopt},  // the first word decides
      {"<   >", std::nullopt, std::nullopt},
      {"<a.txt", std::nullopt, std::nullopt},
      {"no button\n", std::nullopt, std::nullopt},
      {"<prog.exe /x>", "prog.exe", "prog.exe"},
      {"<*?!odd.txt>", "*?!odd.txt", "*?!odd.txt"},  // nothing else is stripped
      {"<x<y.txt>", "x<y.txt", "x<y.txt"},
      {"<a.txt> <b.txt>", "a.txt", "a.txt"},
      {"<sub\\" + Sjis("表.txt") + ">", "sub\\" + Sjis("表.txt"), "sub\\" + Sjis("表.txt")},
      {"<a.txt\tb>", "a.txt\tb", "a.txt\tb"},  // only a blank ends the word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    std::optional<Tag> tag = FindTag(c.piece);
    // Must stop the test on a mismatch, since *c.name below may not be read when it is empty.
    ASSERT_EQ(tag.has_value(), c.name.has_value());
    if (!tag) continue;
    EXPECT_EQ(tag->name, *c.name);
    EXPECT_EQ(tag->shown, *c.shown);
  }
}

// Backslash, colon and star stay allowed, so a path or a wildcard is still one word.
TEST(CommandWord, RefusesPipesRedirectionsAndControlBytes) {
  struct Case {
    std::string word;
    bool plain;
  };
  const std::vector<Case> cases = {
      {"a.txt", true},        {"C:\\OUT\\", true}, {"*.txt", true},
      {Sjis("ポ.txt"), true},  // its second byte is 0x7C, no pipe
      {"a|b.txt", false},     {"a<b.txt", false},  {"a>b.txt", false},
      {"a.txt\tb", false},    {"a.txt\r", false},  {std::string("a\x1b[2J.txt"), false},
      {"a\x7f.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(IsPlainCommandWord(c.word), c.plain);
  }
}

}  // namespace
}  // namespace hx::tag_mover
