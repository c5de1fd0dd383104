// Button extraction, the command line built for a target, word splitting and
// the internal command table.
#include <gtest/gtest.h>

#include "tests/support/sandbox.h"
#include "viewer/button.h"
#include "viewer/command_runner.h"
#include "viewer/link.h"

namespace hx::viewer {
namespace {

using test::Sjis;

// `taken` counts bytes between the button characters, including padding on one side: two blanks
// and "padded" make 8, and one ideographic space (two bytes) and "wide" make 6. A backslash marks
// the target relative unless it begins with a backslash, a drive or "!"; a leading "*" sets the
// mark too and is dropped from the text. Round brackets come out as redirection signs.
TEST(ButtonExtraction, Targets) {
  const std::string ideographic_space = "\x81\x40";
  struct Case {
    std::string line;
    int taken;
    std::string text;
    bool relative;
  } cases[] = {
      {"see <menu.hpt> here", 8, "menu.hpt", false},
      {"<  padded  >", 8, "padded", false},
      {"<" + ideographic_space + "wide" + ideographic_space + ">", 6, "wide", false},
      {"<first> and <second>", 5, "first", false},
      {"<sub\\a.hpt>", 9, "sub\\a.hpt", true},
      {"<*sub>", 4, "sub", true},
      {"<c:\\x\\b.hpt>", 10, "c:\\x\\b.hpt", false},
      {"<\\x\\b.hpt>", 8, "\\x\\b.hpt", false},
      {"<!cmd\\x>", 6, "!cmd\\x", false},
      {"<dir )list.txt>", 13, "dir >list.txt", false},
      {"<sort (in.txt>", 12, "sort <in.txt", false},
      {"<   >", 0, "", false},
      {"<>", 0, "", false},
      {"<open only", 0, "open only", false},
      // 表 ends in 0x5C: no backslash, so no relative mark.
      {"<" + Sjis("表") + ".hpt>", 6, Sjis("表") + ".hpt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ButtonTarget target;
    target.relative = true;  // a mark left over must be cleared
    EXPECT_EQ(ExtractButton(c.line, '<', '>', &target), c.taken);
    EXPECT_EQ(target.text, c.text);
    EXPECT_EQ(target.relative, c.relative);
  }
}

// The text survives a failed extraction, so only the return value of 0 tells a caller that there
// is no button; OpenLink stops on it.
TEST(ButtonExtraction, NoButtonKeepsTheTargetAndClearsTheMark) {
  ButtonTarget target{"sub", true};
  EXPECT_EQ(ExtractButton("plain text", '<', '>', &target), 0);
  EXPECT_EQ(target.text, "sub");
  EXPECT_FALSE(target.relative);
}

// Angle brackets are ordinary text once other button characters are configured, so "<no>" is
// passed over.
TEST(ButtonExtraction, OtherButtonCharacters) {
  ButtonTarget target;
  EXPECT_EQ(ExtractButton("<no> [yes.hpt]", '[', ']', &target), 7);
  EXPECT_EQ(target.text, "yes.hpt");
}

// Each line passes through extraction first, so the relative mark comes from the parser:
// "menu.hpt" has none and stays without a directory, while "*sub" has one and, lacking a
// backslash, gets the directory's start page appended.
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ButtonTarget target;
    ASSERT_GT(ExtractButton(c.line, '<', '>', &target), 0);
    EXPECT_EQ(LinkCommandLine(target, config, 'C', "\\DOC"), c.command);
  }
}

// Targets are built directly here, which fixes the relative mark without the parser. A bare
// relative name at the root becomes D: plus an empty directory, then the name and its start page.
TEST(LinkCommandLine, RootDirectoryAndBindingOrder) {
  ViewerConfig config;
  config.viewer_program = "hxnav";
  config.bindings = {{".t", "first"}, {".txt", "second"}, {"", "never"}, {".doc", "hidden"}};
  EXPECT_EQ(LinkCommandLine({"sub", true}, config, 'D', ""), "hxnav D:\\sub\\start.hpt");
  EXPECT_EQ(LinkCommandLine({"a.txt", false}, config, 'C', ""), "first a.txt");
  // The empty slot ends the bindings: .doc is never reached.
  EXPECT_EQ(LinkCommandLine({"a.doc", false}, config, 'C', ""), "hxnav a.doc");
}

// Blanks are not merged: n blanks give n + 1 words, so "prog  arg" has an empty word in the
// middle. Even an empty line yields one empty word, so the first word can be read without checking
// the count.
TEST(CommandWords, EveryBlankEndsAWord) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"tool.exe /q", {"tool.exe", "/q"}},
      {"prog  arg", {"prog", "", "arg"}},
      {"prog ", {"prog", ""}},
      {"single", {"single"}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCommandWords(c.line), c.words);
  }
}

// Names are compared whole and in lower case. "dir/w" is accepted as a name in its own right,
// which says nothing about other switches.
TEST(CommandWords, InternalCommandTable) {
  for (const char* name : {"dir/w", "md", "mkdir", "chdir", "cls", "rd", "rmdir", "exit", "copy",
                           "ctty", "date", "del", "erase", "echo", "path", "pause", "prompt",
                           "rem", "set", "time", "type", "ver", "verify", "vol", "dir"}) {
    EXPECT_TRUE(IsDosInternalCommand(name)) << name;
  }
  // "dir/p" and "dirx" show that a known beginning is not enough, and "DIR" that case is not
  // folded here, unlike the extension matching.
  for (const char* name : {"cd", "ren", "dir/p", "DIR", "hxnav.exe", "dirx", ""}) {
    EXPECT_FALSE(IsDosInternalCommand(name)) << name;
  }
}

}  // namespace
}  // namespace hx::viewer
