/*
 * Checks the exact text of file and header lines, including padding, button characters and the "."
 * added to a name without one.
 */
#include "dir_tree/tree_lister.h"

#include <gtest/gtest.h>

namespace hx::dir_tree {
namespace {

TEST(TreeLines, SizeInThousandsRoundedDown) {
  struct Case {
    uint32_t size;
    const char* line;
  };
  // Division drops the remainder: 999 gives 0 and 12345678 gives 12345, padded on the left to
  // seven columns.
  const Case cases[] = {
      {0, "      0k< A. >\n"},
      {999, "      0k< A. >\n"},
      {1000, "      1k< A. >\n"},
      {12345, "     12k< A. >\n"},
      {12345678, "  12345k< A. >\n"},
      {0xFFFFFFFFu, "4294967k< A. >\n"},  // wider than seven columns: never cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(FileLine(c.size, '<', '>', "", "A"), c.line);
  }
}

TEST(TreeLines, DirectoryPartAndButtonCharacters) {
  EXPECT_EQ(FileLine(800, '[', ']', "C:\\WORK\\", "NOTE.HPT"), "      0k[ C:\\WORK\\NOTE.HPT ]\n");
  EXPECT_EQ(HeaderLine(false, "C:\\WORK\\"), "\n----------C:\\WORK\\\n");
  EXPECT_EQ(HeaderLine(true, "C:\\WORK\\"), "\n.---------C:\\WORK\\\n");
}

}  // namespace
}  // namespace hx::dir_tree
