// Input of any length at the keyboard: an escape sequence that never ends is
// dropped as it comes, and the program answers the next key.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

TEST(LongInput, TheViewerDropsAnEndlessSequenceAndStillAnswers) {
  Sandbox box;
  std::string page;
  for (int i = 0; i < 100; ++i) page += "line " + std::to_string(i) + "\r\n";
  box.WriteFile("A.HPT", page);
  struct {
    const char* name;
    char filler;  // a key of its own in the viewer: none of them may become one
  } cases[] = {{"blanks (next screen page)", ' '}, {"digits (custom commands)", '1'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession viewer;
    ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\A.HPT"}, box.Env(), box.root()));
    ASSERT_TRUE(viewer.WaitForCursorLine("line 0")) << viewer.Screen();
    viewer.Send("\x1b[" + std::string(128000, c.filler));
    viewer.Send(keys::kDown);
    EXPECT_TRUE(viewer.WaitForCursorLine("line 1", 60000)) << viewer.Screen();
    EXPECT_NE(viewer.Row(0).find("line 0"), std::string::npos) << viewer.Screen();
    viewer.Send(keys::kEsc);
    EXPECT_TRUE(viewer.WaitExit(10000)) << viewer.Screen();
  }
}

}  // namespace
}  // namespace hx::test
