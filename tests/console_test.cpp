// The console layer through a real pseudo-terminal: key codes, screen text,
// line editing and the terminal modes given back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

std::string KeyEcho() { return TestBinDir() + "/keyecho"; }

TEST(ConsoleKeys, ArrowsGiveTheirCodes) {
  Sandbox sandbox;
  PtySession session;
  ASSERT_TRUE(session.Start(KeyEcho(), {"keys", "27"}, sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(session.WaitForText("keys ready"));
  session.Send(keys::kLeft);
  ASSERT_TRUE(session.WaitForText("1: 29")) << session.Screen();
  session.Send(keys::kEsc);
  ASSERT_TRUE(session.WaitForText("keys done")) << session.Screen();
  int status = -1;
  ASSERT_TRUE(session.WaitExit(5000, &status));
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace hx::test
