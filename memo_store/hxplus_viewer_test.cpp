// The viewer's Store and View stock commands with hxplus and its memo index.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own fixture object, so no index or copy carries over from one test to the
// next. pty_ is declared after sandbox_ and is therefore destroyed first, while the sandbox still
// exists.
class HxplusFromViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is not run.
    if (!fs::exists(Program("hxnav"))) GTEST_SKIP() << "hxnav is not built";
    sandbox_.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
    // The index must exist and hold a byte, or PrepareMemoBox would ask or report before the
    // choice question.
    sandbox_.WriteFile("memo/memo.hpt", ".Memo index\r\n");
  }
  Sandbox sandbox_;
  PtySession pty_;
};

TEST_F(HxplusFromViewer, StoreStoresThePage) {
  sandbox_.WriteFile("DOC/NOTE.HPT", ".My note\r\nbody\r\n");
  ASSERT_TRUE(pty_.Start(Program("hxnav"), {"C:\\DOC\\NOTE.HPT"}, sandbox_.Env(), sandbox_.root()));
  ASSERT_TRUE(pty_.WaitForText("body")) << pty_.Screen();
  pty_.Send("p");
  ASSERT_TRUE(pty_.WaitForText("指定を番号で:")) << pty_.Screen();
  // "1" keeps the source, which the last check relies on; Enter or "0" would choose deletion.
  pty_.Send("1");
  ASSERT_TRUE(pty_.WaitForText("設定済み=:.My note")) << pty_.Screen();
  // An empty answer keeps the preset title as keyword.
  pty_.Send("\r");
  EXPECT_TRUE(pty_.WaitExit()) << pty_.Screen();

  std::string copy;
  // The comparison is case-sensitive, so memo.hpt itself is passed over.
  for (const auto& e : fs::directory_iterator(sandbox_.Path("memo")))
    if (e.path().extension() == ".HPT") copy = e.path().filename().string();
  // Eight hex digits, the dot and "HPT" make 12; with no copy found the size is 0.
  ASSERT_EQ(copy.size(), 12u);
  EXPECT_EQ(sandbox_.ReadFile("memo/" + copy), ".My note\r\nbody\r\n");
  std::string index = sandbox_.ReadFile("memo/memo.hpt");
  // rfind from position 0 can match only at the start, so this is a prefix test that leaves out
  // the varying date.
  EXPECT_EQ(index.rfind(".Memo index\r\n<" + copy + ">-.My note-", 0), 0u) << index;
  EXPECT_EQ(sandbox_.ReadFile("DOC/NOTE.HPT"), ".My note\r\nbody\r\n");
}

TEST_F(HxplusFromViewer, ViewStockOpensTheMemoIndex) {
  sandbox_.WriteFile("memo/memo.hpt",
                     ".Memo index\r\n<0000ABCD.TXT>-shopping-Thu Jan 09 14:05:33 1997 \r\n");
  sandbox_.WriteFile("DOC/START.HPT", "Start page\r\n");
  ASSERT_TRUE(
      pty_.Start(Program("hxnav"), {"C:\\DOC\\START.HPT"}, sandbox_.Env(), sandbox_.root()));
  ASSERT_TRUE(pty_.WaitForText("Start page")) << pty_.Screen();
  pty_.Send("v");
  EXPECT_TRUE(pty_.WaitForText("<0000ABCD.TXT>-shopping-Thu Jan 09 14:05:33 1997"))
      << pty_.Screen();
  pty_.Send(keys::kEsc);
  EXPECT_TRUE(pty_.WaitExit());
}

}  // namespace
}  // namespace hx::test
