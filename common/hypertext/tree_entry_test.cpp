// The tree entry writer.
#include "tree_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::title_tree {
namespace {

using hx::test::Sjis;

TEST(TreeEntry, Cases) {
  // With the three columns of "<A>" these end at column 77, one short of the cut: a half-width
  // kana then ends at 78, while a double-byte character is finished at 79.
  const std::string x74(74, 'x');
  struct Case {
    const char* what;
    int depth;
    std::string name, text, entry;
  };
  // Tab widths follow from the column reached. After "<A>" at depth 0 it is 3, which gives 5
  // blanks; at depth 1 it is 4 + 3 = 7, which gives 1. After 70 more characters it is 73: the tab
  // would take 7 blanks but stops after 5, at 78, and "zz" is dropped.
  const std::vector<Case> cases = {
      {"title keeps its line end", 0, "A.HPT", "Title\n", "<A.HPT>Title\n"},
      {"title without line end", 1, "b.hpt", "Title", "  <b.hpt>Title\n"},
      {"only the first line end counts", 0, "a", "one\ntwo\n", "<a>one\n"},
      {"tab after three bytes gives five blanks", 0, "A", "\tT\n", "<A>     T\n"},
      {"tab at depth 1 counts from column 4", 1, "A", "\tT\n", "  <A> T\n"},
      {"78 columns then cut", 0, "A", std::string(80, 'y') + "\n",
       "<A>" + std::string(75, 'y') + "\n"},
      {"double-byte character at column 77 stays whole", 0, "A", x74 + Sjis("日本") + "\n",
       "<A>" + x74 + Sjis("日") + "\n"},
      {"double-byte character at column 76 ends at 78", 0, "A",
       std::string(73, 'x') + Sjis("日本") + "\n",
       "<A>" + std::string(73, 'x') + Sjis("日") + "\n"},
      {"half-width kana is one column", 0, "A", x74 + "\xb1\xb2\n", "<A>" + x74 + "\xb1\n"},
      {"broken lead byte is cut like any byte", 0, "A", std::string(73, 'x') + "\x81\x0a",
       "<A>" + std::string(73, 'x') + "\x81\n"},
      {"tab that reaches 78 ends the entry", 0, "A", std::string(70, 'x') + "\tzz\n",
       "<A>" + std::string(70, 'x') + "     \n"},
      {"depth 19 starts at column 76", 19, "a.hpt", "T\n", std::string(38, ' ') + "<a\n"},
      {"from depth 20 only the indentation and <", 20, "a.hpt", "T\n",
       std::string(40, ' ') + "<\n"},
      {"over steps text at depth 32", 32, "p.hpt", "----Over steps !!\n",
       std::string(64, ' ') + "<\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No encoding is passed, so each case runs through the Shift-JIS loop.
    EXPECT_EQ(FormatTreeEntry(c.depth, c.name, c.text), c.entry);
  }
}

}  // namespace
}  // namespace hx::title_tree
