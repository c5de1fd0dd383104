/*
 * Runs program lookup, launching and the command interpreter call on real shell scripts in a
 * sandbox folder that plays drive C:. The fixture fills it with programs and near-misses and
 * points PATH at its bin folder. Each script records the arguments it got and exits with 3, so a
 * test sees both what was passed on and that the exit status came back. The drive change and cd
 * tests start no script: they check the status, the text shown and the current DOS path left in
 * the calling process.
 */
#include "process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console.h"
#include "dos_path.h"
#include "tests/support/sandbox.h"

namespace hx {
namespace {

// Writes each argument it gets on a line of its own to the file $HX_RECORD.
const char kRecorder[] = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$HX_RECORD\"\nexit 3\n";

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("PATH");
    saved_path_ = path != nullptr ? path : "";
    // The empty entry and "." both name the working folder to a host shell; the "local" and
    // "beside" cases expect a bare name not to be found there all the same. No system folder stays
    // on PATH, so an installed hxcmd cannot answer either.
    setenv("PATH", (sandbox_.Path("bin") + "::.").c_str(), 1);
    setenv("HX_RECORD", sandbox_.Path("record.txt").c_str(), 1);
    Executable("bin/Tool", kRecorder);
    Executable("bin/hxtl", kRecorder);
    Executable("bin/ed.com", kRecorder);
    Executable("bin/interp", kRecorder);
    sandbox_.WriteFile("bin/run.bat", "echo hi\r\n");
    sandbox_.WriteFile("bin/data", "not a program");
    Executable("local", kRecorder);  // in the working folder, not on PATH
    Executable("beside.exe", kRecorder);
    sandbox_.WriteFile("shadow.exe", "not a program");  // PATH holds bin/shadow
    Executable("bin/shadow", kRecorder);
    sandbox_.WriteFile("bin/text.exe", "not a program");
    Executable("bin/text", kRecorder);
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    unsetenv("HX_RECORD");
  }
  void Executable(const std::string& relative, const std::string& text) {
    sandbox_.WriteFile(relative, text);
    // Sets the execute bits. bin/data is written without this step and is expected not to count as
    // a program.
    chmod(sandbox_.Path(relative).c_str(), 0755);
  }
  // Holds the last run only, as the script's ">" empties the file each time.
  std::string Recorded() { return sandbox_.ReadFile("record.txt"); }

  test::Sandbox sandbox_;
  // Built from sandbox_, so it must stay declared after it.
  test::SandboxProcessEnv env_{sandbox_};
  std::string saved_path_;
};

// "tool.com" leads to bin/Tool because a program extension may stand for a file without one;
// "tool.txt" finds nothing, as .txt is no such extension.
TEST_F(ProcessTest, NameResolutionAsOnDos) {
  struct Case {
    const char* name;
    const char* found;  // relative to the sandbox root, "" for none
    bool batch;
  } cases[] = {
      {"Tool", "bin/Tool", false},
      {"tool", "bin/Tool", false},
      {"TOOL.EXE", "bin/Tool", false},
      {"tool.com", "bin/Tool", false},
      {"ed", "bin/ed.com", false},
      {"ED.COM", "bin/ed.com", false},
      {"run", "bin/run.bat", true},
      {"RUN.BAT", "bin/run.bat", true},
      {"C:\\BIN\\TOOL", "bin/Tool", false},
      {"bin\\tool.exe", "bin/Tool", false},
      {"missing", "", false},
      {"data", "", false},
      {"local", "", false},
      {"tool.txt", "", false},
      // A name with a program extension is looked for in the working folder
      // first, and a file of that very name, there or in the folder the name
      // gives, is the program even when it cannot run.
      {"beside.exe", "beside.exe", false},
      {"BESIDE.EXE", "beside.exe", false},
      {"beside", "", false},
      {"shadow.exe", "", false},
      {"shadow", "bin/shadow", false},
      {"C:\\BIN\\TEXT.EXE", "", false},
      {"C:\\BIN\\TEXT", "bin/text", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected value, so a lookup that leaves it unwritten fails,
    // also where no program is found.
    bool batch = !c.batch;
    std::string found = ResolveProgram(c.name, &batch);
    EXPECT_EQ(found, *c.found ? sandbox_.Path(c.found) : "");
    EXPECT_EQ(batch, c.batch);
  }
  EXPECT_EQ(ResolveProgram(sandbox_.Path("bin/Tool")), sandbox_.Path("bin/Tool"));
}

// The folder, the letter case and a final .exe or .com do not count, but the rest must match
// whole: "hx" and "hxnavx" fail, and so does "hxnav.bat".
TEST(IsOwnProgram, Names) {
  for (const char* own : {"hxnav", "HXNAV.EXE", "hxfk.com", "C:\\BIN\\hxtl.exe", "/usr/bin/hxcmd",
                          "shiftwait", "HxReset"})
    EXPECT_TRUE(IsOwnProgram(own)) << own;
  for (const char* other : {"vi", "hxnav.bat", "hxnavx", "hx", "hxnav.exe.old", ""})
    EXPECT_FALSE(IsOwnProgram(other)) << other;
}

TEST_F(ProcessTest, OtherProgramsGetHostPathsAndTheHostEncoding) {
  sandbox_.WriteFile("DOC/A.HPT", "x");
  // The second byte of 表 in Shift JIS is 0x5C, the backslash, so it must not be taken for a path
  // separator. The switch "/s" and the path on the unmapped drive Q: go through as they are.
  EXPECT_EQ(RunAndWait("tool", {"C:\\doc\\a.hpt", "\\DOC", "/s", test::Sjis("表"), "Q:\\x"}), 3);
  EXPECT_EQ(Recorded(),
            sandbox_.Path("DOC/A.HPT") + "\n" + sandbox_.Path("DOC") + "\n/s\n表\nQ:\\x\n");
}

TEST_F(ProcessTest, OwnProgramsGetDosPaths) {
  // The path keeps its DOS form, yet its characters are still converted to the host encoding.
  EXPECT_EQ(RunAndWait("hxtl.exe", {"C:\\DOC\\" + test::Sjis("表") + ".HPT"}), 3);
  EXPECT_EQ(Recorded(), "C:\\DOC\\表.HPT\n");
}

TEST_F(ProcessTest, ExecReplaceRunsTheProgramInPlace) {
  // A successful exec replaces the whole process, so it runs in a child to keep the test runner
  // alive.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ExecReplace("TOOL.EXE", {"C:\\x.txt", "two words"});
    _exit(99);  // only reached when the program could not be started
  }
  int wstatus = 0;
  ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 3);
  EXPECT_EQ(Recorded(), sandbox_.Path("x.txt") + "\ntwo words\n");
}

TEST_F(ProcessTest, MissingProgramCannotBeStarted) {
  EXPECT_EQ(RunAndWait("nothing", {}), -1);
  EXPECT_FALSE(ExecReplace("nothing", {}));
}

TEST_F(ProcessTest, InterpreterGetsSlashCAndTheWholeLine) {
  setenv("COMSPEC", sandbox_.Path("bin/interp").c_str(), 1);
  // The double space survives because the line is passed as one argument after "/c", not split
  // into words.
  EXPECT_EQ(RunCommandInterpreter("copy  a.txt " + test::Sjis("表") + ".txt"), 3);
  EXPECT_EQ(Recorded(), "/c\ncopy  a.txt 表.txt\n");
  // A batch file runs through the interpreter too.
  EXPECT_EQ(RunAndWait("run", {"x"}), 3);
  EXPECT_EQ(Recorded(), "/c\nrun x\n");
  unsetenv("COMSPEC");
  // Neither COMSPEC nor hxcmd: nothing to run.
  EXPECT_EQ(RunCommandInterpreter("dir"), -1);
}

std::string RunCaptured(const std::string& line, int* status) {
  testing::internal::CaptureStdout();
  *status = RunCommandInterpreter(line);
  // Text still held in the console buffer would miss the capture.
  ConsoleFlush();
  return testing::internal::GetCapturedStdout();
}

// The cases build on each other: each starts in the directory the one before left. "cd c:" on
// drive Z: only shows C:'s directory, and "C:" then returns to C:\DOC, so each drive keeps its
// own.
TEST_F(ProcessTest, DriveChangeAndCdRunInThisProcess) {
  sandbox_.MakeDir("DOC/SUB");
  struct Case {
    const char* line;
    int status;
    const char* output;
    const char* path_after;
  } cases[] = {
      {"cd \\doc", 0, "", "C:\\DOC"},
      {"CD sub", 0, "", "C:\\DOC\\SUB"},
      {"cd..", 0, "", "C:\\DOC"},
      {"  chdir   \\  ", 0, "", "C:\\"},
      {"cd\\DOC", 0, "", "C:\\DOC"},
      {"cd \\missing", 1, "Invalid directory\n", "C:\\DOC"},
      {"cd", 0, "C:\\DOC\n", "C:\\DOC"},
      {"cd q:\\x", 1, "Invalid drive name\n", "C:\\DOC"},
      {"Q:", 1, "Invalid drive name\n", "C:\\DOC"},
      {"z:", 0, "", "Z:\\"},
      {"cd c:", 0, "C:\\DOC\n", "Z:\\"},
      {"C:", 0, "", "C:\\DOC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int status = -2;
    EXPECT_EQ(RunCaptured(c.line, &status), c.output);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(DosCurrentPath(), c.path_after);
  }
}

}  // namespace
}  // namespace hx
