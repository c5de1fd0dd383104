// hxnav on terminals of any size: resizes, narrow and short windows, the
// alternate screen, the paging keys, search hits, the mouse, the status line
// and big pages, as the screen shows them.
#include <string>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

using namespace keys;

// Lines "<rec lineN> text N": Enter on one runs the recorder with "lineN".
std::string ButtonLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "<rec line" + std::to_string(i) + "> text " + std::to_string(i) + "\r\n";
  }
  return text;
}

class HxnavTerminal : public HxnavTest {
 protected:
  void SetUp() override { InstallRecorder(); }
  void Down(int times) {
    for (int i = 0; i < times; ++i) Key(kDown);
  }
  // The cells of `row` from `col` on, `length` of them, all in reverse video
  // or all not.
  bool ReverseRun(int row, int col, int length, bool reverse) {
    for (int i = 0; i < length; ++i) {
      if (pty.Reverse(row, col + i) != reverse) return false;
    }
    return true;
  }
};

TEST_F(HxnavTerminal, ShrinkingWindowKeepsTheCursorLineAndItsButton) {
  StartOnPage(ButtonLines(40));
  Expect("text 23");
  Down(17);
  ASSERT_TRUE(pty.WaitForCursor(17)) << pty.Screen();
  pty.Resize(14, 80);  // P = 13: line 17 is row 4 of screen page 1
  EXPECT_TRUE(pty.WaitForRow(0, ".<rec line13> text 13")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(4, 0));
  EXPECT_TRUE(pty.WaitForRow(12, ".<rec line25> text 25")) << pty.Screen();
  EXPECT_EQ(pty.Row(13), "");  // the free last row
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[line17]\n");
}

TEST_F(HxnavTerminal, KeysTypedAfterAResizeActWithTheNewSize) {
  StartOnPage(ButtonLines(40));
  Expect("text 23");
  pty.Resize(10, 80);  // P = 9
  // Ten steps down at once: the last crosses into screen page 1 of the new size.
  Down(10);
  EXPECT_TRUE(pty.WaitForRow(0, ".<rec line9> text 9")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(1, 0));
  pty.Resize(25, 80);  // back to P = 24: line 10 on the first screen page
  EXPECT_TRUE(pty.WaitForRow(23, ".<rec line23> text 23")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(10, 0));
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[line10]\n");
}

TEST_F(HxnavTerminal, SmallWindowAtStart) {
  pty.Resize(10, 80);
  StartOnPage(ButtonLines(40));
  Expect("text 8");
  EXPECT_EQ(pty.Row(8), ".<rec line8> text 8");
  EXPECT_EQ(pty.Row(9), "");
  Down(12);
  EXPECT_TRUE(pty.WaitForRow(0, ".<rec line9> text 9")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(3, 0));
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[line12]\n");
}

TEST_F(HxnavTerminal, TwentyFourRowsGiveScreenPagesOf23) {
  pty.Resize(24, 80);
  StartOnPage(NumberedLines(50));
  Expect("line 22");
  EXPECT_EQ(pty.Row(23), "");
  Key(kShiftDown);
  EXPECT_TRUE(pty.WaitForRow(0, " line 23")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(0, 0));
  Key(kUp);
  EXPECT_TRUE(pty.WaitForRow(0, " line 0")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(22, 0));
}

TEST_F(HxnavTerminal, NarrowTerminalCutsLinesAtTheEdge) {
  const std::string kanji = "\x93\xfa";  // 日
  pty.Resize(25, 60);
  StartOnPage(std::string(100, 'a') + "\r\n" + std::string(57, 'b') + kanji + "bb\r\n" +
              std::string(58, 'c') + kanji + "cc\r\nlast\r\n");
  Expect("last");
  // Columns 1 to 59 hold the line; nothing wraps onto the next row.
  EXPECT_EQ(pty.Row(0), " " + std::string(59, 'a'));
  EXPECT_EQ(pty.Row(1), " " + std::string(57, 'b') + "日");
  // A double-byte character that would cross the edge is left out whole.
  EXPECT_EQ(pty.Row(2), " " + std::string(58, 'c'));
  EXPECT_EQ(pty.Row(3), " last");
  pty.Resize(25, 80);
  EXPECT_TRUE(pty.WaitForRow(0, " " + std::string(77, 'a'))) << pty.Screen();
  EXPECT_EQ(pty.Row(2), " " + std::string(58, 'c') + "日cc");
}

TEST_F(HxnavTerminal, MenuIsCutAtTheRightEdge) {
  Config("menu9=" + std::string(63, 'w') + "\r\n");
  pty.Resize(25, 60);
  StartOnPage("page\r\n");
  Expect("page");
  Key("m");
  Expect("Push key to select ?:");
  const std::string left = "  [ESC]End this program";
  EXPECT_EQ(pty.Row(11),
            left + std::string(32 - left.size(), ' ') + "[ 9 ]-" + std::string(22, 'w'));
  EXPECT_EQ(pty.Row(12), "  [^X ] Close all sessions.");
}

TEST_F(HxnavTerminal, HistoryRecordLeadsBackToItsLineOnAnotherSize) {
  box.WriteFile("DOC/A.HPT", ButtonLines(60));
  Start({"C:\\DOC\\A.HPT", "-\\30"});
  Expect("text 30");
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[line30]\n");
  ASSERT_TRUE(pty.WaitExit());
  // Back without arguments in a window of 14 rows: P = 13, line 30 is row 4
  // of screen page 2.
  PtySession small(14, 80);
  ASSERT_TRUE(StartIn(small, {}));
  EXPECT_TRUE(small.WaitForRow(0, ".<rec line26> text 26")) << small.Screen();
  EXPECT_TRUE(small.WaitForCursor(4, 0));
}

TEST_F(HxnavTerminal, AlternateScreenWhileTheViewerDraws) {
  StartOnPage("a page\r\n");
  Expect("a page");
  EXPECT_TRUE(pty.AlternateScreen());
  Key("d");
  Expect("?>");
  pty.Send("echo from the command\r");
  // The command's output and the key wait stand on the main screen.
  EXPECT_TRUE(pty.WaitForText("------ Hit any key ! ------")) << pty.Screen();
  EXPECT_FALSE(pty.AlternateScreen());
  EXPECT_NE(pty.Screen().find("from the command"), std::string::npos);
  Key("x");
  EXPECT_TRUE(pty.WaitForRow(0, " a page")) << pty.Screen();
  EXPECT_TRUE(pty.AlternateScreen());
  Key(kEsc);
  ASSERT_TRUE(pty.WaitExit());
  EXPECT_FALSE(pty.AlternateScreen());
  // The main screen is as the viewer found it, with the command's output.
  EXPECT_EQ(pty.Screen().find("a page"), std::string::npos) << pty.Screen();
  EXPECT_NE(pty.Screen().find("from the command"), std::string::npos);
}

TEST_F(HxnavTerminal, ProgramsRunOnTheMainScreen) {
  Config("mouse=on\r\n");
  StartOnPage(ButtonLines(3));
  Expect("text 2");
  EXPECT_TRUE(pty.MouseReporting());
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[line0]\n");
  ASSERT_TRUE(pty.WaitExit());
  EXPECT_FALSE(pty.AlternateScreen());
  EXPECT_FALSE(pty.MouseReporting());
}

TEST_F(HxnavTerminal, PagingKeys) {
  StartOnPage(NumberedLines(60), {"-\\5"});
  Expect("line 23");
  const struct {
    std::string_view keys;
    const char* top_row;
    int cursor_row;
  } steps[] = {
      {kPgDn, " line 24", 0}, {" ", " line 48", 0}, {" ", " line 48", 12},  {kPgUp, " line 24", 23},
      {"b", " line 0", 23},   {"b", " line 0", 0},  {kEnd, " line 48", 12}, {kHome, " line 0", 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::PrintToString(std::string(step.keys)));
    Key(step.keys);
    EXPECT_TRUE(pty.WaitForRow(0, step.top_row)) << pty.Screen();
    EXPECT_TRUE(pty.WaitForCursor(step.cursor_row, 0)) << pty.CursorRow();
  }
  // "o", the code that Home has in the key table, still does nothing.
  Key(kEnd);
  ASSERT_TRUE(pty.WaitForCursor(12, 0));
  Key("o");
  Key(kUp);
  EXPECT_TRUE(pty.WaitForCursor(11, 0));
  EXPECT_EQ(pty.Row(0), " line 48");
}

TEST_F(HxnavTerminal, SearchAgainAndHitsInReverseVideo) {
  StartOnPage("one key\r\nnothing\r\nKEY and key\r\nnone\r\n" + NumberedLines(30) + "last key\r\n");
  Expect("line 19");
  // No keyword yet: "n" asks for one, as "/" does.
  Key("n");
  Expect("->");
  pty.Send("key\r");
  Expect("CR=open Y=back to page N=next search ?:");
  Key("y");
  EXPECT_TRUE(pty.WaitForRow(0, " one key")) << pty.Screen();
  EXPECT_TRUE(ReverseRun(0, 5, 3, true));
  EXPECT_TRUE(ReverseRun(0, 1, 4, false));
  EXPECT_TRUE(ReverseRun(2, 1, 3, true));  // "KEY": A-Z folded
  EXPECT_TRUE(ReverseRun(2, 4, 5, false));
  EXPECT_TRUE(ReverseRun(2, 9, 3, true));
  EXPECT_FALSE(pty.Reverse(1, 1));
  Key("n");
  EXPECT_TRUE(pty.WaitForCursor(2, 0));
  Key("n");  // the next hit is on screen page 1
  EXPECT_TRUE(pty.WaitForRow(10, " last key")) << pty.Screen();
  EXPECT_EQ(pty.Row(0), " line 20");
  EXPECT_TRUE(pty.WaitForCursor(10, 0));
  Key("n");  // wraps to the top
  EXPECT_TRUE(pty.WaitForRow(0, " one key")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(0, 0));
  // The prompt offers the keyword of the last search for Enter.
  Key("/");
  Expect("->key");
  pty.Send("\r");
  Expect("CR=open Y=back to page N=next search ?:");
  EXPECT_NE(pty.Screen().find("one key"), std::string::npos);
  Key(kEsc);
  // A typed character replaces the offered keyword.
  Key("/");
  Expect("->key");
  pty.Send("none\r");
  Expect("CR=open Y=back to page N=next search ?:");
  Key("y");
  EXPECT_TRUE(pty.WaitForCursor(3, 0));
  EXPECT_TRUE(ReverseRun(3, 1, 4, true));
  EXPECT_FALSE(pty.Reverse(0, 5));
  Key("n");  // the only line that holds it is the cursor line
  EXPECT_TRUE(pty.WaitForRow(24, "No more hits of none")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(3, 0));
}

TEST_F(HxnavTerminal, MouseClicksAndWheel) {
  Config("mouse=on\r\n");
  StartOnPage(ButtonLines(40));
  Expect("text 23");
  pty.Send("\x1b[<0;10;4M\x1b[<0;10;4m");  // a click on row 3
  EXPECT_TRUE(pty.WaitForCursor(3, 0));
  pty.Send("\x1b[<65;10;4M");  // the wheel: three lines down
  EXPECT_TRUE(pty.WaitForCursor(6, 0));
  pty.Send("\x1b[<64;10;4M");
  EXPECT_TRUE(pty.WaitForCursor(3, 0));
  pty.Send("\x1b[<0;10;25M");  // the free last row holds no page line
  pty.Send("\x1b[<2;10;8M");   // the right button does nothing
  Key(kDown);
  EXPECT_TRUE(pty.WaitForCursor(4, 0));
  pty.Send("\x1b[<0;3;5M");  // a click on the cursor line opens its button
  EXPECT_EQ(Recorded(), "[line4]\n");
}

TEST_F(HxnavTerminal, MouseStaysOffWithoutTheKey) {
  StartOnPage(ButtonLines(10));
  Expect("text 9");
  EXPECT_FALSE(pty.MouseReporting());
  // A report that comes anyway is swallowed, never taken as keys.
  pty.Send("\x1b[<0;10;4M");
  Key(kDown);
  EXPECT_TRUE(pty.WaitForCursor(1, 0));
  EXPECT_EQ(pty.Row(0), ".<rec line0> text 0");
}

TEST_F(HxnavTerminal, StatusLineOnTheFreeLastRow) {
  Config("status=on\r\n");
  StartOnPage(NumberedLines(200));
  EXPECT_TRUE(pty.WaitForRow(24, "C:\\DOC\\A.HPT  1/200  0%")) << pty.Screen();
  EXPECT_TRUE(pty.Reverse(24, 0));
  Key(kDown);
  EXPECT_TRUE(pty.WaitForRow(24, "C:\\DOC\\A.HPT  2/200  1%")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(1, 0));
  Key(">");
  EXPECT_TRUE(pty.WaitForRow(24, "C:\\DOC\\A.HPT  end/200  100%")) << pty.Screen();
  pty.Resize(14, 40);
  EXPECT_TRUE(pty.WaitForRow(13, "C:\\DOC\\A.HPT  end/200  100%")) << pty.Screen();
  pty.Resize(14, 20);  // cut at the edge, the last column kept free
  EXPECT_TRUE(pty.WaitForRow(13, "C:\\DOC\\A.HPT  end/2")) << pty.Screen();
}

TEST_F(HxnavTerminal, StatusLineStaysOffWithoutTheKey) {
  StartOnPage(NumberedLines(200));
  Expect("line 23");
  Key(kDown);
  ASSERT_TRUE(pty.WaitForCursor(1, 0));
  EXPECT_EQ(pty.Row(24), "");
}

// A page of `lines` numbered lines padded to at least `bytes` bytes.
std::string BigPage(int lines, size_t bytes) {
  std::string page = NumberedLines(lines);
  if (page.size() < bytes) page += std::string(bytes - page.size(), 'x') + "\r\nthe end\r\n";
  return page;
}

TEST_F(HxnavTerminal, BigPagesWithAndWithoutTheLimitKey) {
  const std::string big = BigPage(10, 70 * 1024);
  const struct {
    const char* config;
    const char* shown;
  } cases[] = {
      {"", "-C:\\DOC\\A.HPT- is bigger than 65kb. Make it small."},
      {"pagelimit=50\r\n", "-C:\\DOC\\A.HPT- is bigger than 50kb. Make it small."},
      {"pagelimit=100\r\n", "line 9"},
      {"PageLimit=0\r\n", "line 9"},
      {"pagelimit=lots\r\n", "-C:\\DOC\\A.HPT- is bigger than 65kb. Make it small."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    Config(c.config);
    box.WriteFile("DOC/A.HPT", big);
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    EXPECT_TRUE(session.WaitForText(c.shown)) << session.Screen();
  }
}

TEST_F(HxnavTerminal, ManyLinesWithTheLimitKey) {
  StartOnPage(NumberedLines(4000));
  Expect("Exceed 3084 line");
  Key("x");
  ASSERT_TRUE(pty.WaitExit());

  Config("pagelimit=0\r\n");
  PtySession session(25, 80);
  ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT", "-\\3990"}));
  EXPECT_TRUE(session.WaitForText("line 3990")) << session.Screen();
  session.Send(">");
  // 4000 lines: the end position is row 16 of screen page 166.
  EXPECT_TRUE(session.WaitForRow(0, " line 3984")) << session.Screen();
  EXPECT_TRUE(session.WaitForCursor(16, 0));
}

}  // namespace
}  // namespace hx::test
