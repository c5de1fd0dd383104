/*
 * Checks the text functions of memo_names against fixed inputs and expected results. Most tests
 * walk a table of cases, where SCOPED_TRACE names the failing row and EXPECT lets the remaining
 * rows run. Stamps and times are passed in as literals, so the results depend on neither the clock
 * nor the disk. Shift_JIS input is written as byte escapes, which keeps it independent of the
 * encoding of the source.
 */
#include "memo_store/memo_names.h"

#include <gtest/gtest.h>

namespace hx::memo_store {
namespace {

TEST(MemoPlace, BoxFromIndexPathAndSubBox) {
  struct Case {
    const char* index;
    const char* sub_box;
    const char* box;
    const char* index_after;
  };
  // An index right under the root gives an empty box, to which StoredCopyPath adds the backslash.
  // In the last row the 0x5C after 0x95 is half of a character, so the cut falls at the backslash
  // before "m.hpt".
  const Case cases[] = {
      {"\\memo\\memo.hpt", "", "\\memo", "\\memo\\memo.hpt"},
      {"\\memo.hpt", "", "", "\\memo.hpt"},
      {"memo.hpt", "", "memo.hpt", "memo.hpt"},
      {"\\memo\\memo.hpt", "\\2024", "\\memo\\2024", "\\memo\\2024\\2024.hpt"},
      {"C:\\\x95\x5C\\m.hpt", "", "C:\\\x95\x5C", "C:\\\x95\x5C\\m.hpt"},  // 表 is no separator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " " + c.sub_box);
    MemoPlace place = DeriveMemoPlace(c.index, c.sub_box);
    EXPECT_EQ(place.box, c.box);
    EXPECT_EQ(place.index_path, c.index_after);
  }
}

TEST(MemoNames, ExtensionIsThreeCharactersAfterTheLastDot) {
  struct Case {
    const char* file;
    const char* extension;
  };
  // The last dot of "DIR.D\FILE" is followed by "D\FILE", whose backslash shows that the dot
  // belongs to the directory.
  const Case cases[] = {
      {"A.TXT", "TXT"},  {"NOTES.TEXT", "TEX"}, {"README", ""},
      {".profile", ""},  {"a.b.c", "c"},        {"C:\\DOC\\X.HPT", "HPT"},
      {"..\\NOTES", ""}, {"DIR.D\\FILE", ""},   {"x.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(ExtensionOf(c.file), c.extension);
  }
}

TEST(MemoNames, StoredCopyAndButtonUseEightHexDigits) {
  EXPECT_EQ(StoredCopyPath("\\memo", 0x32C7A1B5, "TXT"), "\\memo\\32C7A1B5.TXT");
  // Short stamps are padded with zeros, and without an extension the name still ends in its dot.
  EXPECT_EQ(StoredCopyPath("\\memo", 0xAB, ""), "\\memo\\000000AB.");
  EXPECT_EQ(ButtonText('<', '>', 0x32C7A1B5, "TXT"), "<32C7A1B5.TXT>");
  EXPECT_EQ(ButtonText('[', ']', 0xAB, ""), "[000000AB.]");
}

TEST(MemoNames, DateTextHasTwentyFiveCharacters) {
  // The fields run from year to second, then the weekday, where 0 is Sunday and 4 is Thursday.
  EXPECT_EQ(DateText({1997, 1, 9, 14, 5, 33, 4}), "Thu Jan 09 14:05:33 1997 ");
  EXPECT_EQ(DateText({2026, 12, 20, 2, 0, 7, 0}), "Sun Dec 20 02:00:07 2026 ");
  EXPECT_EQ(DateText({2024, 2, 29, 23, 59, 59, 6}).size(), 25u);
}

TEST(MemoNames, IndexLineByStyle) {
  // The date keeps its closing blank, so styles "1" and "3" have a blank before the hyphen that
  // follows it.
  const std::string b = "<X.TXT>", k = "key", d = "Thu Jan 09 14:05:33 1997 ";
  struct Case {
    char style;
    std::string line;
  };
  // The "9" row expects the same line as "0", the fallback for unknown styles.
  const Case cases[] = {
      {'0', b + "-" + k + "-" + d + "\n"}, {'1', k + "-" + d + "-" + b + "\n"},
      {'2', k + "-" + b + "-" + d + "\n"}, {'3', d + "-" + k + "-" + b + "\n"},
      {'4', k + "-" + b + "\n"},           {'9', b + "-" + k + "-" + d + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(IndexLine(c.style, b, k, d), c.line);
  }
}

TEST(MemoNames, CancelAnswers) {
  struct Case {
    const char* answer;
    bool cancels;
  };
  // The empty answer must not cancel, since AskKeyword takes it as keeping the preset. Blanks
  // around "no" are not trimmed, so those rows are keywords.
  const Case cases[] = {
      {"no", true},
      {"No", true},
      {"nO", true},
      {"NO", true},
      {"\x82\x8E\x82\x8F", true},  // ｎｏ
      {"\x82m\x82\x8F", true},     // Ｎｏ
      {"\x82m\x82n", true},        // ＮＯ
      {"\x82\x8E\x82n", false},    // ｎＯ
      {"no ", false},
      {" no", false},
      {"n", false},
      {"none", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(IsCancelAnswer(c.answer), c.cancels);
  }
}

}  // namespace
}  // namespace hx::memo_store
