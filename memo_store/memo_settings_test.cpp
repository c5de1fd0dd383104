#include "memo_store/memo_settings.h"

#include <gtest/gtest.h>

namespace hx::memo_store {
namespace {

TEST(MemoConfig, KeysCommentsAndValueEnds) {
  MemoSettings s;
  const std::string default_index = s.index_path;
  ApplyMemoConfigLine(";hxplus=\\commented.hpt\n", s);
  EXPECT_EQ(s.index_path, default_index);
  ApplyMemoConfigLine("  ;hxstyle=3\n", s);
  EXPECT_EQ(s.index_style, '0');
  ApplyMemoConfigLine("\tHXPLUS=\\my memo\\index.hpt\t\n", s);  // spaces stay, a tab ends it
  EXPECT_EQ(s.index_path, "\\my memo\\index.hpt");
  ApplyMemoConfigLine("hxstyle=2\n", s);
  EXPECT_EQ(s.index_style, '2');
  ApplyMemoConfigLine("Button=[]\n", s);
  EXPECT_EQ(s.open_button, '[');
  EXPECT_EQ(s.close_button, ']');
  ApplyMemoConfigLine("hxplus=\\second.hpt\n", s);
  EXPECT_EQ(s.index_path, "\\second.hpt");
}

TEST(MemoConfig, OtherLinesChangeNothing) {
  MemoSettings s;
  const std::string default_index = s.index_path;
  for (const char* line : {"", "  \n", "editor=vi\n", "hxstyle=", "button=", "hxplus"})
    ApplyMemoConfigLine(line, s);
  EXPECT_EQ(s.index_path, default_index);
  EXPECT_EQ(s.index_style, '0');
  EXPECT_EQ(s.open_button, '<');
  EXPECT_EQ(s.close_button, '>');
}

TEST(MemoCommandLine, WordsAndOptions) {
  MemoSettings s;
  MemoCommand c =
      ParseMemoCommandLine({"/S3", "first.txt", "/B[]", "/\\2024", " C:\\DOC\\A.TXT"}, s);
  EXPECT_FALSE(c.help);
  EXPECT_EQ(c.file, "C:\\DOC\\A.TXT");  // a later file word replaces an earlier one
  EXPECT_EQ(c.sub_box, "\\2024");
  EXPECT_EQ(s.index_style, '3');
  EXPECT_EQ(s.open_button, '[');
  EXPECT_EQ(s.close_button, ']');

  // One argument is one file name, blanks and all (the viewer hands over the
  // path of "my page.hpt" so); a Japanese name stays whole; a control byte ends it.
  c = ParseMemoCommandLine({"/s1", "/x", "C:\\DOC\\my page.hpt", "/\\sub box"}, s);
  EXPECT_EQ(s.index_style, '1');
  EXPECT_EQ(c.file, "C:\\DOC\\my page.hpt");
  EXPECT_EQ(ParseMemoCommandLine({"A\x93\xFA.TXT\tx"}, s).file, "A\x93\xFA.TXT");
  EXPECT_EQ(c.sub_box, "\\sub");
}

TEST(MemoCommandLine, HelpWithoutWordsOrForQuestionMark) {
  MemoSettings s;
  EXPECT_TRUE(ParseMemoCommandLine({}, s).help);
  EXPECT_TRUE(ParseMemoCommandLine({"A.TXT", "/?"}, s).help);
  EXPECT_FALSE(ParseMemoCommandLine({"A.TXT"}, s).help);
}

}  // namespace
}  // namespace hx::memo_store
