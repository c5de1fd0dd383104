// Only regular files are read as files: a FIFO or a device where a program
// reads a file gets a clear message, never a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Long enough for any run under load; a program waiting on a FIFO is killed
// at this point and then shows as status 128 + SIGKILL.
constexpr int kNoHangMs = 15000;
constexpr int kKilled = 128 + 9;

class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(box_.Path("fifo.txt").c_str(), 0666), 0);
    box_.MakeDir("OUT");
  }
  RunResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& env = {}) {
    return RunProgram(Program(program), args, box_.Env(env), box_.root(), "yxxx", kNoHangMs);
  }
  Sandbox box_;
};

TEST_F(SpecialFiles, AFifoIsNoFileToReadOrCopy) {
  struct {
    const char* program;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"hxcut", {"fifo.txt"}, "整形元ファイルは普通のファイルではありません。"},
      {"hxcmd", {"/c", "type fifo.txt"}, "Not a regular file - fifo.txt"},
      {"hxcmd", {"/c", "copy fifo.txt OUT"}, "Not a regular file - "},
      {"hxcmd", {"/c", "copy *.txt OUT"}, "Not a regular file - "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args.back());
    RunResult r = Run(c.program, c.args);
    EXPECT_NE(r.status, kKilled) << "hung";
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_FALSE(box_.Exists("OUT/fifo.txt"));
    EXPECT_FALSE(box_.Exists("_hxcut_.tmp"));
  }
}

TEST_F(SpecialFiles, HxmoveDoesNotWaitOnAFifoItsPageNames) {
  box_.WriteFile("tags.hpt", "<fifo.txt>\r\n");
  RunResult r = Run("hxmove", {"tags.hpt", "OUT", "x", "y"});
  EXPECT_NE(r.status, kKilled) << "hung";
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Not a regular file - "), std::string::npos) << r.out;
  EXPECT_FALSE(box_.Exists("OUT/fifo.txt"));

  RunResult page = Run("hxmove", {"fifo.txt", "OUT", "x", "y"});
  EXPECT_NE(page.status, kKilled) << "hung on the page itself";
}

TEST_F(SpecialFiles, HxnavNamingTheZeroDeviceIsNoConfiguration) {
  for (const char* program : {"hxnav", "hxcut", "hxtree", "hxplus"}) {
    SCOPED_TRACE(program);
    RunResult r = Run(program, {}, {"HXNAV=/dev/zero"});
    EXPECT_NE(r.status, kKilled) << "hung";
    EXPECT_NE(r.out.find("is not a regular file: no configuration read."), std::string::npos)
        << r.out;
  }
}

}  // namespace
}  // namespace hx::test
