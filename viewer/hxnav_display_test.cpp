// hxnav on a pseudo-terminal: start positions, movement, loading limits,
// line drawing and the configuration, as the screen shows them.
#include <string>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

using namespace keys;

class HxnavDisplay : public HxnavTest {};

TEST_F(HxnavDisplay, StartLineOpensItsScreenPage) {
  StartOnPage(NumberedLines(100), {"-\\30"});
  Expect("line 47");
  pty.WaitForCursor(6, 0);
  EXPECT_EQ(pty.Row(0), " line 24");
  EXPECT_EQ(pty.CursorRow(), 6);
  EXPECT_EQ(pty.CursorCol(), 0);
}

TEST_F(HxnavDisplay, StartLineBeyondTheLastLineOpensAtTheEnd) {
  StartOnPage(NumberedLines(10), {"-\\99"});
  Expect("line 9");
  pty.WaitForCursor(10);
  EXPECT_EQ(pty.Row(0), " line 0");
  EXPECT_EQ(pty.CursorRow(), 10);
  Key(kDown);  // Down on the end position does nothing
  EXPECT_EQ(pty.CursorRow(), 10);
  EXPECT_EQ(pty.Row(0), " line 0");
}

// 24 lines fill page 0, so the end position, index 24, falls on row 0 of an empty page 1. Both >
// and one Down from row 23 must lead there.
TEST_F(HxnavDisplay, PageOfExactlyOneScreenShowsTheEmptyEndRow) {
  StartOnPage(NumberedLines(24));
  Expect("line 23");
  Key(">");
  pty.WaitForScreen("");
  EXPECT_EQ(pty.Screen(), "");
  EXPECT_EQ(pty.CursorRow(), 0);
  Key("<");
  Expect("line 23");
  pty.WaitForCursor(0);
  EXPECT_EQ(pty.CursorRow(), 0);
  // Down from the last row of page 0 leads to the same empty screen.
  for (int i = 0; i < 23; ++i) pty.Send(kDown);
  pty.WaitForCursor(23);
  EXPECT_EQ(pty.CursorRow(), 23);
  Key(kDown);
  pty.WaitForScreen("");
  EXPECT_EQ(pty.Screen(), "");
  EXPECT_EQ(pty.CursorRow(), 0);
}

TEST_F(HxnavDisplay, UpAtTheTopOfAScreenPage) {
  StartOnPage(NumberedLines(100));
  Expect("line 23");
  Key(kUp);  // row 0 of page 0: nothing
  EXPECT_EQ(pty.Row(0), " line 0");
  EXPECT_EQ(pty.CursorRow(), 0);
}

TEST_F(HxnavDisplay, UpFromPageTwoShowsPageOneOnItsLastRow) {
  StartOnPage(NumberedLines(100), {"-\\48"});
  Expect("line 48");
  pty.WaitForCursor(0);
  EXPECT_EQ(pty.CursorRow(), 0);
  Key(kUp);
  Expect("line 24");
  pty.WaitForCursor(23);
  EXPECT_EQ(pty.Row(0), " line 24");
  EXPECT_EQ(pty.CursorRow(), 23);
}

// 30 lines give a full page 0 and six lines on page 1, whose end position is row 6. Both keys are
// tried within a screen page and across to the other one.
TEST_F(HxnavDisplay, ShiftUpAndShiftDown) {
  StartOnPage(NumberedLines(30), {"-\\5"});
  Expect("line 23");
  pty.WaitForCursor(5);
  EXPECT_EQ(pty.CursorRow(), 5);
  Key(kShiftUp);  // first screen page: to its top row
  pty.WaitForCursor(0);
  EXPECT_EQ(pty.CursorRow(), 0);
  EXPECT_EQ(pty.Row(0), " line 0");
  Key(kShiftDown);  // next screen page, first row
  Expect("line 29");
  pty.WaitForCursor(0);
  EXPECT_EQ(pty.Row(0), " line 24");
  EXPECT_EQ(pty.CursorRow(), 0);
  Key(kShiftDown);  // last screen page: to the end position
  pty.WaitForCursor(6);
  EXPECT_EQ(pty.CursorRow(), 6);
  EXPECT_EQ(pty.Row(0), " line 24");
  Key(kShiftUp);  // previous screen page, last row
  Expect("line 23");
  pty.WaitForCursor(23);
  EXPECT_EQ(pty.Row(0), " line 0");
  EXPECT_EQ(pty.CursorRow(), 23);
}

TEST_F(HxnavDisplay, QuitKeysEndWithStatusZero) {
  for (std::string_view quit : {kEsc, kLeft, std::string_view("\x1a")}) {
    SCOPED_TRACE(testing::PrintToString(std::string(quit)));
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", "page\r\n");
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("page"));
    session.Send(quit);
    // Starts at -1, so a 0 afterwards must come from the viewer's exit.
    int status = -1;
    ASSERT_TRUE(session.WaitExit(5000, &status));
    EXPECT_EQ(status, 0);
  }
}

// "#*" at the start of the first line opens the page at the end position, row 2 after two lines;
// "*" alone opens it at the top.
TEST_F(HxnavDisplay, FirstLineMarkers) {
  StartOnPage("#*push-out page\r\nsecond\r\n");
  Expect("second");
  pty.WaitForCursor(2);
  EXPECT_EQ(pty.CursorRow(), 2);
  pty.Send(kEsc);
  ASSERT_TRUE(pty.WaitExit());

  PtySession top(25, 80);
  box.WriteFile("DOC/B.HPT", "*a page\r\nsecond\r\n");
  ASSERT_TRUE(StartIn(top, {"C:\\DOC\\B.HPT"}));
  ASSERT_TRUE(top.WaitForText("second"));
  top.WaitForCursor(0);
  EXPECT_EQ(top.CursorRow(), 0);
}

// The path counts from DOC, and opening the page makes its own folder SUB the current directory.
TEST_F(HxnavDisplay, RelativePathWithDirectoryOpensThePageThere) {
  box.WriteFile("DOC/SUB/PAGE.HPT", "in sub <x.txt>\r\n");
  Start({"SUB\\PAGE.HPT"}, {}, "DOC");
  Expect("in sub");
  // File copy mode names the current directory for an empty destination.
  Key("c");
  Expect("Copy x.txt to");
  pty.Send("\r");
  Expect("Your command line: Copy x.txt  C:\\DOC\\SUB");
}

// No earlier session has left a history record here; with one, a start without arguments returns
// to the recorded page.
TEST_F(HxnavDisplay, WithoutArgumentsShowsStartPageOfTheCurrentDirectory) {
  box.WriteFile("DOC/start.hpt", "the start page\r\n");
  Start({}, {}, "DOC");
  Expect("the start page");
}

struct LoadCase {
  const char* name;
  std::string bytes;
  const char* shown;
};

// Each limit is tried on both sides: 65534 + 1 = 65535 bytes load and one more is refused; 3082
// lines and a last one without a line end make 3083, and "\nmore" makes 3084. The line cases stay
// near 6 KB and the size cases have one line, so neither limit hides the other.
TEST_F(HxnavDisplay, LoadingLimitsAndMessages) {
  std::string lines_3083;
  for (int i = 0; i < 3082; ++i) lines_3083 += "x\n";
  lines_3083 += "last line";
  const LoadCase cases[] = {
      {"65535 bytes load", std::string(65534, 'a') + "\n", " aaaa"},
      {"65536 bytes are refused", std::string(65535, 'a') + "\n",
       "-C:\\DOC\\A.HPT- is bigger than 65kb. Make it small."},
      {"3083 lines load", lines_3083, " x"},
      {"3084 lines are refused", lines_3083 + "\nmore", "Exceed 3084 line"},
      {"empty file", "", "-C:\\DOC\\A.HPT- is not a TEXT."},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    box.WriteFile("DOC/A.HPT", c.bytes);
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    EXPECT_TRUE(session.WaitForText(c.shown)) << session.Screen();
    session.Send(kEsc);  // the key after a message, or quit
    int status = -1;
    ASSERT_TRUE(session.WaitExit(5000, &status));
    EXPECT_EQ(status, 0);
  }
}

// Index 3082 = 128 * 24 + 10, so the last line is on row 10 and the end position on row 11.
TEST_F(HxnavDisplay, LastLineOfTheLargestPageIsReachable) {
  std::string text;
  for (int i = 0; i < 3082; ++i) text += "x\n";
  StartOnPage(text + "last line");
  Expect(" x");
  Key(">");
  Expect("last line");
  pty.WaitForCursor(11);
  EXPECT_EQ(pty.Row(10), " last line");  // line 3082 = page 128, row 10
  EXPECT_EQ(pty.CursorRow(), 11);
}

// With no page to go back to, N ends the viewer normally and creates nothing.
TEST_F(HxnavDisplay, MissingPageAsksToCreateIt) {
  Start({"C:\\DOC\\NEW.HPT"});
  Expect("-C:\\DOC\\NEW.HPT- is not found. Create?  Yes or No:");
  pty.Send("n");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(5000, &status));
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(box.Exists("DOC/NEW.HPT"));
}

TEST_F(HxnavDisplay, PageInAMissingFolderIsReportedAsGiven) {
  InstallRecorder();
  // A page of the same name where the viewer starts must not stand in for it.
  box.WriteFile("x.hpt", "root page\r\n");
  box.MakeDir("doc");
  // "C:doc" has no backslash after the drive, so it counts from the current directory, here the
  // root; both forms must give the same full path.
  for (const char* path : {"doc\\nodir\\x.hpt", "C:doc\\nodir\\x.hpt"}) {
    SCOPED_TRACE(path);
    std::remove(box.Path("rec.out").c_str());
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {path}, {"VISUAL=rec"}));
    EXPECT_TRUE(session.WaitForText("-C:\\doc\\nodir\\x.hpt- is not found. Create?  Yes or No:"))
        << session.Screen();
    EXPECT_EQ(session.Screen().find("root page"), std::string::npos);
    // Creating it hands the editor the page as given, not one in another folder.
    session.Send("y");
    ASSERT_TRUE(session.WaitExit());
    EXPECT_EQ(Recorded(), "[" + box.Path("doc/nodir/x.hpt") + "]\n");
  }
}

TEST_F(HxnavDisplay, LineEndsCtrlZAndFlags) {
  // The lines end in CR LF, in LF alone and at Ctrl+Z, which also ends the page. "last<" has no
  // closing character, so its flag column stays blank.
  StartOnPage("<a> marked\r\nplain\nlast<\x1ahidden after Ctrl+Z\r\n");
  Expect("plain");
  pty.WaitForRow(2, " last<");
  EXPECT_EQ(pty.Row(0), ".<a> marked");
  EXPECT_EQ(pty.Row(1), " plain");
  EXPECT_EQ(pty.Row(2), " last<");
  EXPECT_EQ(pty.Row(3), "");
  EXPECT_EQ(pty.Output().find("hidden"), std::string::npos);
}

// The kanji begins inside the 77 columns and is kept whole, while "zz" is dropped. Tab stops count
// from the text, not from the flag column, so b stands in text column 8. The escape character
// becomes U+FFFD, so the terminal does not act on the sequence.
TEST_F(HxnavDisplay, LineDrawing) {
  const std::string a76(76, 'a');
  StartOnPage(std::string(100, 'L') + "\r\n" +  // cut at 77
              a76 + Sjis("日") + "zz\r\n" +     // kanji at bytes 77-78
              "a\tb\r\n" +                      // tab
              "100%s %d\r\n" +                  // printed as is
              "esc\x1b[2Jhere\r\n");            // stand-in, no control
  Expect("here");
  pty.WaitForCursor(0);
  EXPECT_EQ(pty.Row(0), " " + std::string(77, 'L'));
  EXPECT_EQ(pty.Row(1), " " + a76 + "日");
  EXPECT_EQ(pty.Row(2), " a       b");
  EXPECT_EQ(pty.Row(3), " 100%s %d");
  EXPECT_EQ(pty.Row(4), " esc\xEF\xBF\xBD[2Jhere");
}

// The file holds Shift-JIS bytes and the screen is compared in UTF-8, so the conversion is
// covered, half-width kana included.
TEST_F(HxnavDisplay, JapaneseTextShowsOnTheUtf8Terminal) {
  StartOnPage(Sjis("日本語のページ <ボタン>\r\nｶﾅ\r\n"));
  Expect("日本語のページ");
  pty.WaitForRow(1, " ｶﾅ");
  EXPECT_EQ(pty.Row(0), ".日本語のページ <ボタン>");
  EXPECT_EQ(pty.Row(1), " ｶﾅ");
}

// The key is found behind a tab and blanks. With [] set, "<angle>" is plain text and gets no flag.
TEST_F(HxnavDisplay, ButtonCharactersFromTheConfiguration) {
  Config("\t  button=[]\r\n");
  StartOnPage("[square]\r\n<angle>\r\n");
  Expect("angle");
  pty.WaitForRow(0, ".[square]");
  EXPECT_EQ(pty.Row(0), ".[square]");
  EXPECT_EQ(pty.Row(1), " <angle>");
}

// The 127 x fill the first piece, so "menu1=" begins the second. The MENU3 line shows that
// capitals and a blank instead of the equals sign are accepted.
TEST_F(HxnavDisplay, ConfigurationIsReadIn127CharacterPieces) {
  // The second piece of a long line is a line of its own.
  Config(std::string(127, 'x') + "menu1=from the second piece\r\nMENU3 cmd three\r\n");
  StartOnPage("page\r\n");
  Expect("page");
  Key("m");
  Expect("Push key to select ?:");
  pty.WaitForText("[ 3 ]-cmd three");
  EXPECT_EQ(pty.Row(3).substr(32), "[ 1 ]-from the second piece");
  EXPECT_EQ(pty.Row(5).substr(32), "[ 3 ]-cmd three");
}

// Following the button records the page it stood on, so the later start shows A and not B.
TEST_F(HxnavDisplay, RightOpensTheButtonLikeEnter) {
  box.WriteFile("DOC/B.HPT", "page B shown\r\n");
  StartOnPage("go <B.HPT>\r\n");
  Expect("go <B.HPT>");
  pty.Send(kRight);
  Expect("page B shown");
  // The way back: ESC, then a start without arguments returns to A.
  pty.Send(kEsc);
  ASSERT_TRUE(pty.WaitExit());
  PtySession again(25, 80);
  ASSERT_TRUE(StartIn(again, {}));
  EXPECT_TRUE(again.WaitForText("go <B.HPT>")) << again.Screen();
}

TEST_F(HxnavDisplay, CloseAllSessionsDeletesTheHistory) {
  // Written beforehand, so that there is a record for the key to delete.
  box.WriteFile("hxnav.in@", "C:\\DOC\\A.HPT 0 0\r\n");
  StartOnPage("page\r\n");
  Expect("page");
  pty.Send("\x18");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(5000, &status));
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(box.Exists("hxnav.in@"));
}

// Index 7 does not exist in three lines, so the cursor goes to the end position, row 3.
TEST_F(HxnavDisplay, ReloadOfAShorterPageGoesToTheEnd) {
  StartOnPage(NumberedLines(10), {"-\\7"});
  Expect("line 9");
  pty.WaitForCursor(7);
  EXPECT_EQ(pty.CursorRow(), 7);
  box.WriteFile("DOC/A.HPT", NumberedLines(3, "short "));
  Key("5");  // an empty custom slot reloads
  Expect("short 2");
  pty.WaitForCursor(3);
  EXPECT_EQ(pty.CursorRow(), 3);
}

// The old line has a button, so Enter would have something to open if the page were still held.
// With no lines the end position is row 0, and Down and > stay there.
TEST_F(HxnavDisplay, FailedReloadLeavesAnEmptyPage) {
  StartOnPage("old text <x.hpt>\r\n");
  Expect("old text");
  box.WriteFile("DOC/A.HPT", "");
  Key("5");
  Expect("-C:\\DOC\\A.HPT- is not a TEXT.");
  Key("x");
  Key("q");
  pty.WaitForScreen("");
  EXPECT_EQ(pty.Screen(), "");
  // Movement and Enter on the empty page neither crash nor show old text.
  Key(kDown);
  Key("\r");
  Key(">");
  pty.WaitForScreen("");
  EXPECT_EQ(pty.Screen(), "");
  EXPECT_EQ(pty.CursorRow(), 0);
  pty.Send(kEsc);
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(5000, &status));
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace hx::test
