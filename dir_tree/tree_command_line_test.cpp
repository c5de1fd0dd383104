/*
 * Checks how command-line words become options and a search path. Tables of words and expected
 * results run through ParseTreeCommandLine, with the current directory passed in as a plain
 * string. WithTrailingBackslash and NeedsFullPath, which prepare that directory and compare a path
 * with it, get cases of their own.
 */
#include "dir_tree/tree_command_line.h"

#include <gtest/gtest.h>

namespace hx::dir_tree {
namespace {

TEST(TreeCommandLine, PathWordForms) {
  struct Case {
    std::vector<std::string> words;
    std::string search_path;
  };
  const Case cases[] = {
      {{}, "C:\\WORK\\*.*"},
      {{"\\"}, "\\*.*"},
      {{"\\DOC\\"}, "\\DOC\\*.*"},
      {{"\\DOC\\*.TXT"}, "\\DOC\\*.TXT"},
      {{"D:\\"}, "D:\\*.*"},
      {{"C:\\WORK"}, "C:\\WORK"},
      {{"C:\\WORK\\*.HPT"}, "C:\\WORK\\*.HPT"},
      {{"*.TXT"}, "C:\\WORK\\*.TXT"},
      {{"SUB\\"}, "C:\\WORK\\SUB\\*.*"},  // relative with a final backslash lists it
      {{"SUB\\*.C"}, "C:\\WORK\\SUB\\*.C"},
      {{"  \\DOC\\"}, "\\DOC\\*.*"},                       // leading spaces skipped
      {{"A.TXT", "B.TXT"}, "C:\\WORK\\B.TXT"},             // the last path word counts
      {{"A.TXT more"}, "C:\\WORK\\A.TXT"},                 // cut at a blank
      {{"DOC\x93\xFA.TXT"}, "C:\\WORK\\DOC\x93\xFA.TXT"},  // a Japanese name stays whole
      {{"\x93\xFA x"}, "C:\\WORK\\\x93\xFA"},              // up to the blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words.back());
    // The current directory must end in a backslash, because the parser joins a relative word
    // straight onto it: "SUB\" gives "C:\WORK\SUB\", which then gains "*.*".
    TreeCommand command = ParseTreeCommandLine(c.words, "C:\\WORK\\");
    // A refused word sets one of these flags and leaves search_path empty, so they tell a refusal
    // from a wrongly built path.
    EXPECT_FALSE(command.help);
    EXPECT_FALSE(command.path_too_long);
    EXPECT_EQ(command.search_path, c.search_path);
  }
}

TEST(TreeCommandLine, DriveWithoutBackslashShowsHelp) {
  // "C:" is too short to have a third character, and the other two have something else than a
  // backslash there.
  for (const char* word : {"C:", "C:DOC", "c:*.*"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(ParseTreeCommandLine({word}, "C:\\WORK\\").help);
  }
}

TEST(TreeCommandLine, OptionsByTheirFirstLetter) {
  struct Case {
    std::vector<std::string> words;
    bool help, subdirectories;
  };
  // The character after the slash decides alone, so "/sub" acts as "/s". A lone "/" yields a NUL,
  // which matches no option, and is still not taken as a path.
  const Case cases[] = {
      {{"/s"}, false, true},
      {{"/S"}, false, true},
      {{"/sub"}, false, true},
      {{"/?"}, true, false},
      {{"/x"}, false, false},
      {{"\\DOC\\", "/s"}, false, true},
      {{"/s", "\\DOC\\"}, false, true},
      {{"/"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    TreeCommand command = ParseTreeCommandLine(c.words, "C:\\");
    EXPECT_EQ(command.help, c.help);
    EXPECT_EQ(command.include_subdirectories, c.subdirectories);
  }
  // An option is no path word: the current directory is listed.
  EXPECT_EQ(ParseTreeCommandLine({"/s"}, "C:\\").search_path, "C:\\*.*");
}

TEST(TreeCommandLine, OverlongPathWordIsRefused) {
  // One backslash and 63 letters make 64 bytes, one over the limit; the same word cut to 63 is the
  // longest accepted.
  std::string word = "\\" + std::string(kPathWordMax, 'A');
  EXPECT_TRUE(ParseTreeCommandLine({word}, "C:\\").path_too_long);
  EXPECT_FALSE(ParseTreeCommandLine({word.substr(0, kPathWordMax)}, "C:\\").path_too_long);
}

TEST(TreeCommandLine, CurrentDirectoryGetsOneTrailingBackslash) {
  EXPECT_EQ(WithTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\WORK"), "C:\\WORK\\");
  // 0x95 0x5C is one double-byte character, not a final backslash.
  EXPECT_EQ(WithTrailingBackslash("C:\\\x95\x5C"), "C:\\\x95\x5C\\");
}

TEST(TreeCommandLine, FullPathUnlessInOrBelowTheCurrentDirectory) {
  struct Case {
    const char* search_path;
    const char* current_dir;
    bool full;
  };
  // The test compares text prefixes, ignoring ASCII case, and resolves nothing: "\WORK\*.*" counts
  // as outside because it lacks "C:".
  const Case cases[] = {
      {"C:\\WORK\\*.*", "C:\\WORK\\", false},
      {"c:\\work\\sub\\*.*", "C:\\WORK\\", false},
      {"C:\\DOC\\*.*", "C:\\WORK\\", true},
      {"\\WORK\\*.*", "C:\\WORK\\", true},  // no drive letter
      {"\\*.*", "C:\\", true},
      {"C:\\DOC\\*.*", "C:\\", false},  // everything on C lies below its root
      {"D:\\*.*", "C:\\", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search_path);
    EXPECT_EQ(NeedsFullPath(c.search_path, c.current_dir), c.full);
  }
}

}  // namespace
}  // namespace hx::dir_tree
