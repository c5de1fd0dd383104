// The internal commands called directly, their output kept in memory.
#include "command_interpreter/commands.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/sandbox.h"

namespace hx::command_interpreter {
namespace {

// Calls command functions directly, without line parsing, so each tail is written as the parser
// would leave it, leading blank included. The fixture gives each test its own sandbox and shell,
// and Run catches the output in memory. Within one test the files and the shell state carry over
// from call to call, while the output starts empty each time.
class Commands : public ::testing::Test {
 protected:
  // Runs `command` with `tail`; the output is left in out_.
  int Run(CommandFunction command, std::string_view tail) {
    out_ = StringOutput();
    return command(shell_, tail, out_);
  }
  test::Sandbox sandbox_;
  // Built from sandbox_, so it must stay declared after it: members are constructed in this order
  // and destroyed in reverse.
  test::SandboxProcessEnv env_{sandbox_};
  Shell shell_;
  StringOutput out_;
};

TEST_F(Commands, TypeGivesTheBytesUpToCtrlZ) {
  const std::string long_text(70000, 'x');  // longer than one read block
  sandbox_.WriteFile("plain.txt", "ab\r\ncd");
  sandbox_.WriteFile("cut.txt",
                     "ab\x1a"
                     "cd");
  // Puts the Ctrl-Z beyond the first block, so the search for it must go on in later reads.
  sandbox_.WriteFile("late.txt", long_text +
                                     "\x1a"
                                     "after");
  sandbox_.WriteFile("long.txt", long_text + long_text);
  sandbox_.MakeDir("DIR");
  const struct {
    const char* tail;
    int status;
    std::string out;
  } cases[] = {
      {" plain.txt", 0, "ab\r\ncd"},
      {" cut.txt", 0, "ab"},
      {" late.txt", 0, long_text},
      {" long.txt", 0, long_text + long_text},
      {" none.txt", 1, "File not found - none.txt\n"},
      {" DIR", 1, "Access denied\n"},
      {" *.txt", 1, "Invalid filename or file not found\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(Run(CommandType, c.tail), c.status);
    EXPECT_EQ(out_.text(), c.out);
  }
}

TEST_F(Commands, CopyOfSeveralFilesOntoOneJoinsThem) {
  sandbox_.WriteFile("a.txt", "A\r\n");
  sandbox_.WriteFile("b.txt", std::string(70000, 'B'));
  // "all.dat" does not match "*.txt", so it is no source. Two files are read but the count is 1,
  // for the one file written.
  EXPECT_EQ(Run(CommandCopy, " *.txt all.dat"), 0);
  EXPECT_EQ(out_.text(), "a.txt\nb.txt\n        1 file(s) copied\n");
  EXPECT_EQ(sandbox_.ReadFile("all.dat"), "A\r\n" + std::string(70000, 'B'));

  // The destination among the sources: refused before anything is written.
  EXPECT_EQ(Run(CommandCopy, " *.txt b.txt"), 1);
  EXPECT_EQ(out_.text(),
            "Destination is one of the sources, nothing copied - b.txt\n"
            "        0 file(s) copied\n");
  // Both sources must be unchanged, which shows that the refusal came before the destination was
  // opened for writing.
  EXPECT_EQ(sandbox_.ReadFile("a.txt"), "A\r\n");
  EXPECT_EQ(sandbox_.ReadFile("b.txt"), std::string(70000, 'B'));
}

TEST_F(Commands, EchoSwitchesOrShowsText) {
  // The steps share one shell and depend on their order: the blank tail reports "off" just because
  // the step before it switched echo off.
  const struct {
    const char* tail;
    std::string out;
    bool echo_on_after;
  } steps[] = {
      {"", "ECHO is on\n", true},
      {" OFF", "", false},
      {"  ", "ECHO is off\n", false},
      {" hello  world", "hello  world\n", false},
      {".", "\n", false},
      {" on", "", true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.tail);
    EXPECT_EQ(Run(CommandEcho, step.tail), 0);
    EXPECT_EQ(out_.text(), step.out);
    EXPECT_EQ(shell_.echo_on, step.echo_on_after);
  }
}

}  // namespace
}  // namespace hx::command_interpreter
