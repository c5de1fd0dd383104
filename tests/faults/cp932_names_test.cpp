// A name that Shift-JIS (CP932) cannot hold is reported as such, not as a
// missing file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

TEST(Cp932Names, HxcutSaysTheNameCannotBeConverted) {
  // é and ü are outside CP932.
  for (std::string name : {"caf\xC3\xA9.txt", "\xC3\xBC" "ber.txt"}) {
    SCOPED_TRACE(name);
    Sandbox box;
    box.WriteFile("WORK/" + name, "some text\r\n");
    RunResult r = RunProgram(Program("hxcut"), {name}, box.Env(), box.Path("WORK"), "yx");
    EXPECT_NE(r.out.find("cannot be converted to Shift-JIS (CP932)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("整形元ファイルがありません"), std::string::npos) << r.out;
    EXPECT_EQ(box.ReadFile("WORK/" + name), "some text\r\n");
  }
}

TEST(Cp932Names, HxmoveSaysTheTagPageNameCannotBeConverted) {
  Sandbox box;
  box.WriteFile("caf\xC3\xA9.hpt", "<a.txt>\r\n");
  RunResult r = RunProgram(Program("hxmove"), {"caf\xC3\xA9.hpt", "OUT", "x", "y"}, box.Env(),
                           box.root());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("cannot be converted to Shift-JIS (CP932)"), std::string::npos) << r.out;
}

TEST(Cp932Names, HxcutStillReportsAMissingFileAsMissing) {
  Sandbox box;
  RunResult r = RunProgram(Program("hxcut"), {"none.txt"}, box.Env(), box.root(), "yx");
  EXPECT_NE(r.out.find("整形元ファイルがありません"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace hx::test
