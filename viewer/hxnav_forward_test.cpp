// hxnav on a pseudo-terminal: the history page and the forward step.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

using namespace keys;

// Drives viewers on pseudo-terminals to check the way forward to pages left with ESC, and the page
// that lists the history. The fixture walks from one page to a second and leaves it, which fills
// two record files: one holds the way back, the other the way forward. A viewer started without
// arguments takes the last history record, so each run depends on what the one before left behind.
// Records store a position as a screen number and a row, both from 0, with 24 lines to a screen.
class HxnavForward : public HxnavTest {
 protected:
  // A: a button to B; B: fifty numbered lines.
  void WritePages() {
    box.WriteFile("DOC/A.HPT", "page a <B.HPT>\r\n");
    box.WriteFile("DOC/B.HPT", NumberedLines(50, "b line "));
  }
  // In B (opened from A), the cursor on line `line`, then ESC.
  void LeaveBAtLine(int line) {
    Start({"C:\\DOC\\A.HPT"});
    Expect("page a");
    Key("\r");
    Expect("b line 23");
    for (int i = 0; i < line; ++i) Key("j");
    ASSERT_TRUE(pty.WaitForCursor(line % 24));
    Key(kEsc);
    ASSERT_TRUE(pty.WaitExit());
  }
  const std::string kForward = "hxnav.in#";
  const std::string kHistory = "hxnav.in@";
};

TEST_F(HxnavForward, UGoesForwardToThePageEscLeftAtItsLine) {
  WritePages();
  LeaveBAtLine(30);
  EXPECT_EQ(box.ReadFile(kForward), "C:\\DOC\\B.HPT 1 6\r\n");
  EXPECT_EQ(box.ReadFile(kHistory), "C:\\DOC\\A.HPT 0 0\r\n");

  // Back on A (the history's record), u shows B again at line 30.
  PtySession back(25, 80);
  // Starting without arguments takes A's record out of the history, and u puts it back on leaving
  // A. That is why the history reads the same after the step as before it.
  ASSERT_TRUE(StartIn(back, {}));
  ASSERT_TRUE(back.WaitForText("page a"));
  back.Send("u");
  EXPECT_TRUE(back.WaitForRow(0, " b line 24")) << back.Screen();
  EXPECT_TRUE(back.WaitForCursor(6, 0));
  // Going forward uses up the record, and the file goes with its last one. The second u below
  // therefore finds nothing.
  EXPECT_FALSE(box.Exists(kForward));
  // The way back leads to A again.
  EXPECT_EQ(box.ReadFile(kHistory), "C:\\DOC\\A.HPT 0 0\r\n");
  back.Send("u");
  EXPECT_TRUE(back.WaitForText("No page to go forward to")) << back.Screen();
}

// One process makes the whole walk, so no exit is awaited before the end. ESC leaves C first and B
// second, and u takes the newest record first: B, then C.
TEST_F(HxnavForward, InASessionEscGoesBackAndUForwardAgain) {
  box.WriteFile("DOC/A.HPT", "page a <B.HPT>\r\n");
  box.WriteFile("DOC/B.HPT", "page b <C.HPT>\r\n" + NumberedLines(40, "b line "));
  box.WriteFile("DOC/C.HPT", "page c\r\n");
  Start({"C:\\DOC\\A.HPT"}, {"HXSESSION"});  // the viewer holds the session
  Expect("page a");
  Key("\r");
  Expect("page b");
  Key("\r");
  Expect("page c");
  Key(kEsc);  // back to B
  Expect("page b");
  for (int i = 0; i < 5; ++i) Key("j");
  ASSERT_TRUE(pty.WaitForCursor(5));
  Key(kEsc);  // back to A
  Expect("page a");
  Key("u");  // B again, at its line
  Expect("page b");
  EXPECT_TRUE(pty.WaitForCursor(5, 0));
  Key("u");  // and C
  Expect("page c");
  Key(kEsc);
  Expect("page b");
  Key(kEsc);
  Expect("page a");
  Key(kEsc);  // the session's first page: the session ends
  EXPECT_TRUE(pty.WaitExit());
}

TEST_F(HxnavForward, OpeningAnotherPageCtrlXAndHxresetEndTheWayForward) {
  WritePages();
  LeaveBAtLine(3);
  ASSERT_TRUE(box.Exists(kForward));
  {
    PtySession back(25, 80);
    ASSERT_TRUE(StartIn(back, {}));
    ASSERT_TRUE(back.WaitForText("page a"));
    back.Send("\r");  // opens B anew
    ASSERT_TRUE(back.WaitForText("b line 23"));
    EXPECT_FALSE(box.Exists(kForward));
    back.Send(kEsc);
    ASSERT_TRUE(back.WaitExit());
  }
  // Leaving B with ESC has written a new forward record, which gives the Ctrl+X run something to
  // delete.
  ASSERT_TRUE(box.Exists(kForward));
  {
    PtySession back(25, 80);
    ASSERT_TRUE(StartIn(back, {}));
    ASSERT_TRUE(back.WaitForText("page a"));
    back.Send("\x18");  // Ctrl+X
    ASSERT_TRUE(back.WaitExit());
    EXPECT_FALSE(box.Exists(kForward));
    EXPECT_FALSE(box.Exists(kHistory));
  }
  // Ctrl+X has removed both files, so they are written by hand for hxreset to clear.
  box.WriteFile(kHistory, "C:\\DOC\\A.HPT 0 0\r\n");
  box.WriteFile(kForward, "C:\\DOC\\B.HPT 0 3\r\n");
  const RunResult reset = RunProgram(Program("hxreset"), {}, box.Env(), box.root());
  EXPECT_EQ(reset.status, 0) << reset.out;
  EXPECT_FALSE(box.Exists(kForward));
  EXPECT_FALSE(box.Exists(kHistory));
}

TEST_F(HxnavForward, EscWithNoWayBackKeepsNothingForward) {
  WritePages();
  StartOnPage("only page\r\n");
  Expect("only page");
  Key(kEsc);
  ASSERT_TRUE(pty.WaitExit());
  EXPECT_FALSE(box.Exists(kForward));
}

// Eight viewers append to one forward file at about the same time, in four rounds. A lost update
// would lower a viewer's count, and a torn record would not match.
TEST_F(HxnavForward, ParallelViewersLeavingPagesKeepEveryForwardRecord) {
  constexpr int kViewers = 8;
  constexpr int kRounds = 4;
  // ESC keeps a forward record only where there is a way back. This one record serves every round,
  // since ESC leaves the history as it is.
  box.WriteFile(kHistory, "C:\\HOME.HPT 0 0\r\n");
  for (int v = 0; v < kViewers; ++v) box.WriteFile("P" + std::to_string(v) + ".HPT", "page\r\n");
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<PtySession>> viewers;
    for (int v = 0; v < kViewers; ++v) {
      viewers.push_back(std::make_unique<PtySession>());
      ASSERT_TRUE(StartIn(*viewers.back(), {"C:\\P" + std::to_string(v) + ".HPT"}));
    }
    for (auto& viewer : viewers) ASSERT_TRUE(viewer->WaitForText("page"));
    for (auto& viewer : viewers) viewer->Send(kEsc);
    // The threads use the sessions in `viewers`, so they are joined before the round ends and
    // destroys them.
    std::vector<std::thread> readers;
    for (auto& viewer : viewers) readers.emplace_back([&viewer] { viewer->WaitExit(20000); });
    for (std::thread& reader : readers) reader.join();
  }
  const std::string forward = box.ReadFile(kForward);
  for (int v = 0; v < kViewers; ++v) {
    const std::string record = "C:\\P" + std::to_string(v) + ".HPT 0 0\r\n";
    int count = 0;
    for (size_t at = forward.find(record); at != std::string::npos;
         at = forward.find(record, at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, kRounds) << "viewer " << v << " in:\n" << forward;
  }
  // The counts alone would miss stray bytes. One-digit viewer numbers make each record 15 bytes
  // long, so the file must be 32 * 15 = 480 bytes.
  EXPECT_EQ(forward.size(),
            static_cast<size_t>(kViewers * kRounds) * std::string("C:\\P0.HPT 0 0\r\n").size());
}

TEST_F(HxnavForward, HistoryPageListsTheRecordsNewestFirstAndOpensEachAtItsLine) {
  box.WriteFile("DOC/B.HPT", NumberedLines(50, "b line "));
  box.WriteFile("DOC/MY NOTES.HPT", NumberedLines(10, "n line "));
  box.WriteFile(kHistory, "C:\\DOC\\B.HPT 1 3\r\n\"C:\\DOC\\MY%20NOTES.HPT\" 0 4\r\n");
  StartOnPage("current\r\n");
  Expect("current");
  Key("L");
  Expect("Session history, newest first");
  EXPECT_TRUE(pty.WaitForRow(1, ".<hxnav.exe \"C:\\DOC\\MY%20NOTES.HPT\" -\\4>  line 5"))
      << pty.Screen();
  EXPECT_EQ(pty.Row(2), ".<hxnav.exe C:\\DOC\\B.HPT -\\27>  line 28");
  EXPECT_EQ(pty.Row(3), "");
  // Two steps down from the heading reach B's button, the older record.
  Key("j");
  Key("j");
  ASSERT_TRUE(pty.WaitForCursor(2));
  Key("\r");
  EXPECT_TRUE(pty.WaitForRow(0, " b line 24")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(3, 0));
}

TEST_F(HxnavForward, HistoryPageOfAnEmptyHistorySaysSo) {
  StartOnPage("current\r\n");
  Expect("current");
  Key("L");
  Expect("The session history is empty");
  // The message comes up with the current page still in place; no empty list is opened.
  EXPECT_EQ(pty.Row(0), " current");
}

}  // namespace
}  // namespace hx::test
