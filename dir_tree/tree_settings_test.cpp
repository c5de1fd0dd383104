/*
 * Checks how configuration lines change a TreeSettings and how the default thread count follows
 * the usable cores. Lines go straight to ApplyTreeConfigLine, so no configuration file is read.
 */
#include "dir_tree/tree_settings.h"

#include <gtest/gtest.h>

#include "tests/support/pinned_thread.h"

namespace hx::dir_tree {
namespace {

TEST(TreeSettings, KeysBlindToCaseAfterLeadingBlanks) {
  TreeSettings s;
  ApplyTreeConfigLine("BUTTON=[]\n", s);
  ApplyTreeConfigLine(" \tHxTree=C:\\OUT\\list.hpt \n", s);
  ApplyTreeConfigLine("hxnav=myview\n", s);
  EXPECT_EQ(s.open_button, '[');
  EXPECT_EQ(s.close_button, ']');
  EXPECT_EQ(s.page_path, "C:\\OUT\\list.hpt ");  // the value is not trimmed
  EXPECT_EQ(s.viewer, "myview");
}

TEST(TreeSettings, OtherLinesChangeNothing) {
  TreeSettings s;
  // A key must come first after the leading blanks and include its "=", so "xhxtree=a" and a bare
  // "hxnav" both fail to match.
  for (const char* line : {"", "   \n", ";hxnav=x", "editor=vi", "hxnav", "xhxtree=a"})
    ApplyTreeConfigLine(line, s);
  TreeSettings defaults;
  EXPECT_EQ(s.page_path, defaults.page_path);
  EXPECT_EQ(s.viewer, defaults.viewer);
  EXPECT_EQ(s.open_button, '<');
  EXPECT_EQ(s.close_button, '>');
}

TEST(TreeSettings, LaterLineWinsAndShortButtonKeepsTheRest) {
  TreeSettings s;
  ApplyTreeConfigLine("hxnav=first", s);
  ApplyTreeConfigLine("hxnav=second", s);
  EXPECT_EQ(s.viewer, "second");
  // The value has one character, so only the opening button is replaced.
  ApplyTreeConfigLine("button={", s);
  EXPECT_EQ(s.open_button, '{');
  EXPECT_EQ(s.close_button, '>');
}

TEST(TreeSettings, DefaultThreadsAreTheCoresOfTheAffinityMask) {
  // With threads left at 0, one usable core gives a count of 1.
  ASSERT_TRUE(test::RunPinnedTo(1, [] { EXPECT_EQ(TreeThreads(TreeSettings{}), 1); }));
  // Two cores where the machine lets the test have them.
  test::RunPinnedTo(2, [] { EXPECT_EQ(TreeThreads(TreeSettings{}), 2); });
}

}  // namespace
}  // namespace hx::dir_tree
