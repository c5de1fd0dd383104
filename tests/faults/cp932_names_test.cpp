// Host names that CP932 cannot hold are reachable: the programs open them by
// the name given on the command line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

TEST(Cp932Names, HxcutReformatsAFileWhoseNameCp932CannotHold) {
  // é and ü are outside CP932, 한 too.
  for (std::string name : {"caf\xC3\xA9.txt", "\xC3\xBC" "ber.txt", "한.txt"}) {
    SCOPED_TRACE(name);
    Sandbox box;
    const std::string line(100, 'a');
    box.WriteFile("WORK/" + name, line + "\r\n");
    RunResult r = RunProgram(Program("hxcut"), {name}, box.Env(), box.Path("WORK"), "yx");
    EXPECT_EQ(r.out.find("整形元ファイルがありません"), std::string::npos) << r.out;
    // Cut into lines: the file was found, read and written back.
    EXPECT_NE(box.ReadFile("WORK/" + name), line + "\r\n");
    EXPECT_NE(box.ReadFile("WORK/" + name).find("\r\na"), std::string::npos);
  }
}

TEST(Cp932Names, HxmoveReadsATagPageWhoseNameCp932CannotHold) {
  Sandbox box;
  box.WriteFile("caf\xC3\xA9.hpt", "<a.txt>\r\n");
  box.WriteFile("a.txt", "A");
  box.MakeDir("OUT");
  RunResult r = RunProgram(Program("hxmove"), {"caf\xC3\xA9.hpt", "OUT", "x", "y"}, box.Env(),
                           box.root());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(box.ReadFile("OUT/a.txt"), "A");
}

TEST(Cp932Names, HxcutStillReportsAMissingFileAsMissing) {
  Sandbox box;
  RunResult r = RunProgram(Program("hxcut"), {"none.txt"}, box.Env(), box.root(), "yx");
  EXPECT_NE(r.out.find("整形元ファイルがありません"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace hx::test
