// Word splitting of a command line and the internal command table.
#include "viewer/command_runner.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

// Each single space closes a word, so two in a row leave an empty word between them and a trailing
// one leaves an empty last word. An empty line still gives one word, the empty one.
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

TEST(CommandWords, InternalCommandTable) {
  for (const char* name :
       {"dir/w", "md",   "mkdir", "chdir", "cls",    "rd",   "rmdir", "exit",   "copy",
        "ctty",  "date", "del",   "erase", "echo",   "path", "pause", "prompt", "rem",
        "set",   "time", "type",  "ver",   "verify", "vol",  "dir"}) {
    EXPECT_TRUE(IsDosInternalCommand(name)) << name;
  }
  // Whole names are matched, in lower case: "dir/w" is an entry of its own, so "dir/p" is not
  // found.
  for (const char* name : {"cd", "ren", "dir/p", "DIR", "hxnav.exe", "dirx", ""}) {
    EXPECT_FALSE(IsDosInternalCommand(name)) << name;
  }
}

}  // namespace
}  // namespace hx::viewer
