/*
 * Checks the command line builders by comparing whole result strings, blanks included. They are
 * pure functions, so each case needs only a config or plain text, and no editor or file is
 * touched.
 */
#include "viewer/command_building.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

TEST(EditCommandLine, Forms) {
  const struct {
    const char* name;
    const char* tag;
    const char* option;
    const char* line;
  } cases[] = {
      {"tedhx tag, any case", "TEDHX1", "", "ted C:\\A.HPT -^[J25^M"},
      {"short ted tag", "ted", "", "ted C:\\A.HPT ted25"},
      {"plus tag", "+", "", "ted C:\\A.HPT +25"},
      {"tag wins over option", "+", "-j", "ted C:\\A.HPT +25"},
      {"tag editor option", "", "-j", "ted -j25 C:\\A.HPT"},
      {"plain", "", "", "ted C:\\A.HPT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh config for each case keeps a tag from carrying over into a case that needs it empty.
    ViewerConfig config;
    config.editor_command = "ted";
    config.editor_tag = c.tag;
    config.tag_editor = c.option;
    EXPECT_EQ(BuildEditCommand(config, "C:\\A.HPT", 25), c.line);
  }
}

TEST(EditCommandLine, TrailingBlanksOfTheEditorStay) {
  ViewerConfig config;
  config.editor_command = "vi  ";
  // The builder adds its own blank after the two of the editor setting, so three stand before the
  // path.
  EXPECT_EQ(BuildEditCommand(config, "C:\\A.HPT", 1), "vi   C:\\A.HPT");
}

TEST(PercentReplacement, OnlyTheFirst) {
  EXPECT_EQ(ReplaceFirstPercent("copy % %", "a.txt"), "copy a.txt %");
  EXPECT_EQ(ReplaceFirstPercent("dir", "a.txt"), "dir");
  EXPECT_EQ(ReplaceFirstPercent("%", ""), "");
  EXPECT_EQ(ReplaceFirstPercent("x%y", "100%"), "x100%y");
}

// Only blanks before the first dot count. "vz.com readme.txt" has none there and comes back whole;
// in "tool /x a.b c" the blank at 7 is the last before the dot, and the later one stays in the
// result.
TEST(CopyFileSelection, FromTheBlankBeforeTheFirstDot) {
  const struct {
    const char* target;
    const char* file;
  } cases[] = {
      {"vz.com readme.txt", "vz.com readme.txt"},
      {"edit readme.txt", "readme.txt"},
      {"sub\\dir\\a.txt", "sub\\dir\\a.txt"},
      {"tool /x a.b c", "a.b c"},
      {"README", ".none."},
      {".hidden", ".hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(SelectCopyFile(c.target), c.file);
  }
}

}  // namespace
}  // namespace hx::viewer
