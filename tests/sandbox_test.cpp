/*
 * Checks that a program started through RunProgram gets the input, directory and environment it
 * was handed and gives back its output and status, and that a Sandbox's environment and files stay
 * under that sandbox's root.
 */
#include "tests/support/sandbox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace hx::test {
namespace {

TEST(RunProgram, FeedsInputAndCollectsBothOutputsAndStatus) {
  Sandbox sandbox;
  RunResult r = RunProgram("/bin/sh", {"-c", "cat; pwd; echo err >&2; exit 4"}, sandbox.Env(),
                           sandbox.root(), "typed\n");
  EXPECT_EQ(r.out, "typed\n" + sandbox.root() + "\n");
  EXPECT_EQ(r.err, "err\n");
  EXPECT_EQ(r.status, 4);
}

TEST(RunProgram, EndsAProgramThatRunsTooLong) {
  Sandbox sandbox;
  RunResult r;
  // The sleep outlasts its limit, so RunProgram itself has to record a test failure; the macro
  // catches that one and fails if it is missing.
  EXPECT_NONFATAL_FAILURE(
      r = RunProgram("/bin/sleep", {"30"}, sandbox.Env(), sandbox.root(), "", 200), "did not end");
  EXPECT_EQ(r.status, 128 + 9);
}

TEST(SandboxEnv, PointsEverythingIntoTheSandbox) {
  Sandbox sandbox;
  sandbox.WriteFile("DOC/A.HPT", "x\r\n");
  EXPECT_TRUE(sandbox.Exists("DOC/A.HPT"));
  EXPECT_EQ(sandbox.ReadFile("DOC/A.HPT"), "x\r\n");
  RunResult r = RunProgram(
      "/bin/sh",
      {"-c", "echo $HXDRIVES $HOME $HXNAV $LANG ${COMSPEC-none}; echo $PATH; echo $EXTRA"},
      sandbox.Env({"EXTRA=1", "COMSPEC=x", "COMSPEC"}), "");
  // COMSPEC without an equals sign undoes the earlier COMSPEC=x: the shell prints "none" only for
  // an unset variable.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "C=" + sandbox.root() + " " + sandbox.root() + " " +
                                                   sandbox.root() + "/hxnav.ini C.UTF-8 none");
  EXPECT_NE(r.out.find("\n" + BinDir() + ":"), std::string::npos);
  EXPECT_NE(r.out.find("\n1\n"), std::string::npos);
  EXPECT_EQ(Utf8(Sjis("表ｱ")), "表ｱ");
  EXPECT_EQ(Sjis("表"), "\x95\x5C");
}

}  // namespace
}  // namespace hx::test
