// Tests of shiftwait: the wait loop on given shift states, and the real
// program on a terminal whose shift state cannot be known.
#include "session_utils/shift_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::session_utils {
namespace {

TEST(ShiftWait, ReadsUntilNoShiftIsKnownToBeHeld) {
  struct {
    const char* name;
    std::vector<int> states;
    int reads;
  } cases[] = {
      {"not held at start", {0, 1}, 1},
      {"state unknown", {-1, 1}, 1},
      {"held three times, then released", {1, 1, 1, 0, 1}, 4},
      {"held, then unknown", {1, -1, 1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    size_t reads = 0;
    int pauses = 0;
    std::vector<size_t> pause_after;  // reads done when each pause came
    WaitForShiftRelease([&] { return reads < c.states.size() ? c.states[reads++] : 0; },
                        [&] {
                          ++pauses;
                          pause_after.push_back(reads);
                        });
    EXPECT_EQ(reads, static_cast<size_t>(c.reads));
    // One pause between every two reads, none before the first or after the last.
    ASSERT_EQ(pauses, c.reads - 1);
    for (int i = 0; i < pauses; ++i) EXPECT_EQ(pause_after[i], static_cast<size_t>(i + 1));
  }
}

TEST(ShiftWaitProgram, EndsAtOnceWhenTheShiftStateIsUnknown) {
  hx::test::Sandbox box;
  hx::test::PtySession pty;
  ASSERT_TRUE(pty.Start(hx::test::Program("shiftwait"), {"ignored", "/x"}, box.Env(), box.root()));
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(5000, &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pty.Screen(), "");
}

}  // namespace
}  // namespace hx::session_utils
