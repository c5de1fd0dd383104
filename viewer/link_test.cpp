// The command line built for a button target.
#include "viewer/link.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

// The command line for the button of `line` in the folder `directory` of C.
std::string CommandFor(std::string_view line, const ViewerConfig& config,
                       const std::string& directory) {
  ButtonTarget target;
  // ExtractButton returns 0 when the line holds no button. EXPECT is used because ASSERT macros
  // can't stand in a function that returns a value.
  EXPECT_GT(ExtractButton(line, '<', '>', &target), 0);
  return LinkCommandLine(target, config, 'C', directory);
}

// A bare name stays relative, while a relative one with a backslash gets drive and folder. A
// leading * marks a folder, and start.hpt is added when the name has no page of its own. Since >
// closes the button, ) stands for it in a redirection. One dot anywhere, even in the folder part
// as in doc.d\page, is enough to send a name to the viewer.
TEST(LinkCommandLine, Examples) {
  ViewerConfig config;
  config.bindings = {{".txt", "vz.com"}};
  struct Case {
    const char* line;
    const char* command;
  } cases[] = {
      {"<menu.hpt>", "hxnav.exe menu.hpt"},
      {"<sub\\a.hpt>", "hxnav.exe C:\\DOC\\sub\\a.hpt"},
      {"<*sub>", "hxnav.exe C:\\DOC\\sub\\start.hpt"},
      {"<*sub\\b.hpt>", "hxnav.exe C:\\DOC\\sub\\b.hpt"},
      {"<c:\\x\\b.hpt>", "hxnav.exe c:\\x\\b.hpt"},
      {"<\\x\\b.hpt>", "hxnav.exe \\x\\b.hpt"},
      {"<readme.TXT>", "vz.com readme.TXT"},
      {"<tool.exe /q>", "tool.exe /q"},
      {"<TOOL.EXE/x>", "TOOL.EXE/x"},
      {"<run.bat a b>", "run.bat a b"},
      {"<x.come>", "x.come"},
      {"<dir /w>", "dir /w"},
      {"<dir )list.txt>", "dir >list.txt"},
      {"<README>", "README"},
      {"<README.>", "hxnav.exe README."},
      {"<doc.d\\page>", "hxnav.exe C:\\DOC\\doc.d\\page"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandFor(c.line, config, "\\DOC"), c.command) << c.line;
}

// A space in the current folder would split the command line, so the first word is quoted with the
// space as %20 and its arguments stay outside the quotes. menu.hpt takes no folder and needs no
// quotes.
TEST(LinkCommandLine, FolderThatWouldSplitPutsTheFirstWordInTheQuotedForm) {
  ViewerConfig config;
  config.bindings = {{".txt", "type"}};
  struct Case {
    const char* line;
    const char* command;
  } cases[] = {
      {"<sub\\a.hpt -\\3>", "hxnav.exe \"C:\\MY%20DOC\\sub\\a.hpt\" -\\3"},
      {"<*sub>", "hxnav.exe \"C:\\MY%20DOC\\sub\\start.hpt\""},
      {"<sub\\n.txt>", "type \"C:\\MY%20DOC\\sub\\n.txt\""},
      {"<sub\\tool.exe /q>", "\"C:\\MY%20DOC\\sub\\tool.exe\" /q"},
      {"<menu.hpt>", "hxnav.exe menu.hpt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandFor(c.line, config, "\\MY DOC"), c.command) << c.line;
  // A folder with "%" alone stays as it is.
  EXPECT_EQ(CommandFor("<sub\\a.hpt>", config, "\\50%"), "hxnav.exe C:\\50%\\sub\\a.hpt");
}

TEST(LinkCommandLine, RootDirectoryAndBindingOrder) {
  ViewerConfig config;
  config.viewer_program = "hxnav";
  // Bindings are tried in order and match by prefix: .t already fits a.txt, so the later .txt
  // entry is not reached.
  config.bindings = {{".t", "first"}, {".txt", "second"}, {"", "never"}, {".doc", "hidden"}};
  // The root is passed as an empty directory, which keeps the result at D:\sub with a single
  // backslash.
  EXPECT_EQ(LinkCommandLine({"sub", true}, config, 'D', ""), "hxnav D:\\sub\\start.hpt");
  EXPECT_EQ(LinkCommandLine({"a.txt", false}, config, 'C', ""), "first a.txt");
  // The empty slot ends the bindings: .doc is never reached.
  EXPECT_EQ(LinkCommandLine({"a.doc", false}, config, 'C', ""), "hxnav a.doc");
}

// Unlike a bare name, a quoted one is made absolute even without a backslash, and a rooted one
// gains the drive. Its % escapes stay in the command, so %29 is not turned into a redirection as a
// plain ) would be. An empty result means refusal: OpenLink returns on it before anything runs.
TEST(LinkCommandLine, QuotedNameIsOneFileMadeAbsolute) {
  ViewerConfig config;
  config.bindings = {{".txt", "type"}};
  struct Case {
    const char* line;
    const char* command;
  } cases[] = {
      {"< \"del%20%2A.txt\" >", "type \"C:\\DOC\\del%20%2A.txt\""},
      {"<\"a%29b.hpt\">", "hxnav.exe \"C:\\DOC\\a%29b.hpt\""},
      {"<\"\\x\\a%20b.hpt\">", "hxnav.exe \"C:\\x\\a%20b.hpt\""},
      {"<\"D:\\x\\a%20b.hpt\" -\\12>", "hxnav.exe \"D:\\x\\a%20b.hpt\" -\\12"},
      {"<\"sub\\a%20b\">", "hxnav.exe \"C:\\DOC\\sub\\a%20b\""},  // no "." and still a file
      {"<\"my%20tool.exe\">", "\"C:\\DOC\\my%20tool.exe\""},
      {"<\"a%20b.hpt\" rm x>", ""},  // nothing but start lines may follow
  };
  for (const Case& c : cases) EXPECT_EQ(CommandFor(c.line, config, "\\DOC"), c.command) << c.line;
}

}  // namespace
}  // namespace hx::viewer
