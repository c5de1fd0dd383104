#include "listed_name.h"

#include <gtest/gtest.h>

#include <utility>

namespace hx {
namespace {

TEST(ListedName, OrdinaryNamesStayAsTheyAre) {
  // ポ is 0x83 0x7C: its second byte is the code of "|"; 表 ends in a backslash code.
  // A "%" or a double quote inside a name acts on nothing: 50%.hpt opens bare.
  for (std::string name : {"README.TXT", "C:\\WORK\\NOTE.HPT", "a-b_c.d~1", "\x83\x7C.txt",
                           "\x95\x5C\\x.hpt", "!x.txt", "\xB1\xB2.hpt", "C:\\DOC\\50%.hpt",
                           "X%41.txt", "a\"b.txt", "C:\\W\\-x.txt", "100%25.TXT"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(NeedsQuotedName(name));
    EXPECT_EQ(ListedName(name), name);
  }
}

TEST(ListedName, HostileNamesAreQuotedAndComeBackWhole) {
  struct Case {
    std::string name;
    std::string listed;
  };
  const Case cases[] = {
      {"del *.txt", "\"del%20%2A.txt\""},
      {"rm victim.txt", "\"rm%20victim.txt\""},
      {"a)victim.txt", "\"a%29victim.txt\""},
      {"C:\\D\\x(1)<2>|3%4?.txt", "\"C:\\D\\x%281%29%3C2%3E%7C3%254%3F.txt\""},
      {"two\nlines.txt", "\"two%0Alines.txt\""},
      {"tab\tcr\r\x7F.txt", "\"tab%09cr%0D%7F.txt\""},
      {"\"quoted\".txt", "\"%22quoted%22.txt\""},
      // Once quoted, every "%" is escaped, so that the name comes back as it was.
      {"50% (1).txt", "\"50%25%20%281%29.txt\""},
      // A leading "-" would be taken for an option of the program it reaches.
      {"-", "\"-\""},
      {"--help", "\"--help\""},
      {"-x.txt", "\"-x.txt\""},
      {"-\\12", "\"-\\12\""},
      // The ideographic space would become two blanks; so would 0x81 "@".
      {"a\x81\x40"
       "b.txt",
       "\"a%81%40b.txt\""},
      {"\x82\x81@.txt", "\"\x82\x81%40.txt\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(NeedsQuotedName(c.name));
    std::string listed = ListedName(c.name);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(UnquoteName(listed), c.name);
  }
}

TEST(ListedName, AsciiNamesAreJudgedAsTheSameNameWithADoubleByteCharacter) {
  // A name of ASCII alone is judged on a path of its own: every byte must
  // weigh there as it does in a name that also holds a Shift-JIS character.
  const std::pair<char, char> buttons[] = {{'<', '>'}, {'[', ']'}};
  for (const auto& [open, close] : buttons) {
    for (int c = 1; c < 0x80; ++c) {
      SCOPED_TRACE(c);
      const std::string ascii = std::string("a") + static_cast<char>(c) + "b.txt";
      EXPECT_EQ(NeedsQuotedName(ascii, open, close),
                NeedsQuotedName(ascii + "\x82\xA0", open, close));
    }
    EXPECT_TRUE(NeedsQuotedName(std::string("a") + open + "b", open, close));
    EXPECT_TRUE(NeedsQuotedName(std::string("a") + close + "b", open, close));
  }
  EXPECT_FALSE(NeedsQuotedName("a[b].txt"));
}

TEST(ListedName, ButtonCharactersOfThePageAreEscapedEvenInsideACharacter) {
  // With "[" and "]" as button characters, 0x83 0x5D (a katakana) holds "]".
  std::string name = "a[b]\x83\x5D.txt";
  EXPECT_FALSE(NeedsQuotedName(name));
  EXPECT_TRUE(NeedsQuotedName(name, '[', ']'));
  std::string listed = ListedName(name, '[', ']');
  EXPECT_EQ(listed, "\"a%5Bb%5D%83%5D.txt\"");
  EXPECT_EQ(UnquoteName(listed), name);
}

TEST(ListedName, TextOutsideAButtonIsQuotedOnlyForButtonCharactersAndControlBytes) {
  struct Case {
    std::string text;
    std::string listed;
  };
  const Case cases[] = {
      {"C:\\rp\\D(1)\\", "C:\\rp\\D(1)\\"},
      {"100%.TXT", "100%.TXT"},
      {"my notes | -x.txt", "my notes | -x.txt"},
      {"a<x.txt)victim.txt>", "\"a%3Cx.txt%29victim.txt%3E\""},
      {"two\nlines", "\"two%0Alines\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ListedText(c.text), c.listed);
    EXPECT_EQ(NeedsQuotedText(c.text), c.listed != c.text);
  }
  // The page's own button characters count, also as a second byte.
  EXPECT_TRUE(NeedsQuotedText("\x83\x5D", '[', ']'));
  EXPECT_FALSE(NeedsQuotedText("a<b>", '[', ']'));
}

TEST(ListedName, WordsOutsideTheFormAreNoName) {
  for (std::string word : {"", "\"", "\"\"", "a.txt", "\"a.txt", "a.txt\"", "\"a b.txt\"",
                           "\"a\"b.txt\"", "\"a%2\"", "\"a%zz.txt\"", "\"%\""}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(UnquoteName(word).has_value());
  }
  EXPECT_EQ(UnquoteName("\"plain.txt\""), "plain.txt");
  EXPECT_EQ(UnquoteName("\"a%2fb%2Fc\""), "a/b/c");
}

}  // namespace
}  // namespace hx
