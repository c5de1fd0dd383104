// hxnav on a pseudo-terminal: the keys of pagers and vi, and the key list.
#include <cstdio>
#include <string>
#include <vector>

#include "viewer/hxnav_test_session.h"
#include "viewer/key_list.h"

namespace hx::test {
namespace {

using namespace keys;

class HxnavBrowser : public HxnavTest {};

TEST_F(HxnavBrowser, PagerAndViKeysMoveTheCursor) {
  struct Case {
    std::string keys;
    std::string first_row;
    int cursor_row;
  };
  // 100 lines, 24 a screen page: the end position is page 4, row 4.
  const Case cases[] = {
      {"j", " line 0", 1},
      {"jjjk", " line 0", 2},
      {"\x06", " line 24", 0},           // Ctrl+F
      {"\x06\x06\x02", " line 24", 23},  // Ctrl+B: the screen page before, its last row
      {"G", " line 96", 4},
      {"Gg", " line 0", 0},
      {"Gk", " line 96", 3},
      {"Gj", " line 96", 4},  // nothing below the end position
  };
  box.WriteFile("DOC/A.HPT", NumberedLines(100));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("line 23"));
    for (char k : c.keys) session.Send(std::string(1, k));
    EXPECT_TRUE(session.WaitUntil([&] {
      return session.Row(0) == c.first_row && session.CursorRow() == c.cursor_row;
    })) << session.Screen()
        << "\ncursor row " << session.CursorRow();
  }
}

TEST_F(HxnavBrowser, CapitalNFindsTheHitBeforeTheCursorAndWraps) {
  std::string page = NumberedLines(40);
  const auto put = [&](int line, const std::string& text) {
    const std::string old = "line " + std::to_string(line) + "\r\n";
    page.replace(page.find(old), old.size(), text + "\r\n");
  };
  put(2, "apple two");
  put(10, "an APPLE ten");
  put(30, "apple thirty");
  StartOnPage(page, {"-apple"});
  Expect("apple two");
  pty.WaitForCursor(2);
  Key("N");  // nothing above line 2: on from the last line upwards
  EXPECT_TRUE(pty.WaitForCursorLine("apple thirty")) << pty.Screen();
  EXPECT_EQ(pty.Row(0), " line 24");
  Key("N");
  EXPECT_TRUE(pty.WaitForCursorLine("an APPLE ten")) << pty.Screen();
  EXPECT_EQ(pty.Row(0), " line 0");
  Key("N");
  EXPECT_TRUE(pty.WaitForCursorLine("apple two"));
  Key("n");
  EXPECT_TRUE(pty.WaitForCursorLine("an APPLE ten"));
}

TEST_F(HxnavBrowser, CapitalNSaysSoWhenNoOtherLineHoldsTheKeyword) {
  StartOnPage("one pear\r\nnothing\r\n", {"-pear"});
  Expect("one pear");
  Key("N");
  Expect("No more hits of pear");
  EXPECT_EQ(pty.CursorRow(), 0);
}

TEST_F(HxnavBrowser, KeyListShowsEveryEntryWholeAndQGoesBack) {
  for (const auto& [rows, cols] : {std::pair{25, 80}, std::pair{40, 120}, std::pair{20, 40}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    PtySession session(rows, cols);
    box.WriteFile("DOC/A.HPT", "the page\r\n");
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("the page"));
    session.Send("K");
    // Every entry whole, on any of the three sizes.
    for (const std::string& entry : viewer::KeyListEntries()) {
      EXPECT_TRUE(session.WaitForText(entry)) << entry << " on:\n" << session.Screen();
    }
    EXPECT_TRUE(session.WaitForText("PgUp b ^B, PgDn Space ^F  screen page"));
    EXPECT_EQ(session.Screen().find("the page"), std::string::npos);
    session.Send("q");
    EXPECT_TRUE(session.WaitForRow(0, " the page")) << session.Screen();
  }
}

TEST_F(HxnavBrowser, WebAddressGoesToTheUrlProgramAsOneArgument) {
  struct Case {
    std::string button;
    std::string recorded;
  };
  const Case cases[] = {
      {"<https://example.org/a b?q=\"x y\";rm -rf x;'z'>",
       "[--new-tab]\n[https://example.org/a b?q=\"x y\";rm -rf x;'z']\n"},
      {"<  HTTP://example.org/x  >", "[--new-tab]\n[HTTP://example.org/x]\n"},
      {"<mailto:me@example.org>", "[--new-tab]\n[mailto:me@example.org]\n"},
      {"<file:///tmp/a%20b.html>", "[--new-tab]\n[file:///tmp/a%20b.html]\n"},
      // The page writes parentheses as they are in the address.
      {"<http://en.example.org/wiki/A_(b)>", "[--new-tab]\n[http://en.example.org/wiki/A_(b)]\n"},
  };
  InstallRecorder();
  Config("url=rec  --new-tab\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    box.WriteFile("DOC/A.HPT", "web " + c.button + "\r\n");
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("web"));
    session.Send("\r");
    session.WaitUntil([&] { return box.Exists("rec.out"); }, 10000);
    EXPECT_EQ(box.Exists("rec.out") ? box.ReadFile("rec.out") : "", c.recorded);
    session.WaitExit();
    std::remove(box.Path("rec.out").c_str());
    // The record of the page is there to come back to.
    EXPECT_EQ(box.ReadFile("hxnav.in@"), "C:\\DOC\\A.HPT 0 0\r\n");
    std::remove(box.Path("hxnav.in@").c_str());
  }
}

TEST_F(HxnavBrowser, WithoutUrlKeyAWebAddressIsAPageAsBefore) {
  StartOnPage("web <https://example.org/x>\r\n");
  Expect("web");
  Key("\r");
  Expect("-C:\\DOC\\https://example.org/x- is not found. Create?  Yes or No:");
}

TEST_F(HxnavBrowser, UrlProgramThatCannotStartIsReported) {
  Config("url=no-such-browser\r\n");
  StartOnPage("web <https://example.org/x>\r\n");
  Expect("web");
  Key("\r");
  Expect("Can't execute no-such-browser");
  Key(" ");
  EXPECT_TRUE(pty.WaitForRow(0, ".web <https://example.org/x>")) << pty.Screen();
  EXPECT_FALSE(box.Exists("hxnav.in@"));
}

// A page of the cases the 80-column drawing has rules for: long lines, a
// double-byte character at the cut, tabs, buttons.
std::string EdgePage() {
  const std::string sjis_a = "\x82\xa0";            // one double-byte character
  return std::string(100, 'x') + "\r\n" +           // cut to the screen's limit
         std::string(76, 'a') + sjis_a + "\r\n" +   // ends exactly at the limit
         std::string(77, 'b') + sjis_a + "\r\n" +   // begins right at the limit
         std::string(116, 'c') + sjis_a + "\r\n" +  // the same at 120 columns
         std::string(117, 'd') + sjis_a + "\r\n" +  //
         "a\tb <page.hpt>\r\n";
}

TEST_F(HxnavBrowser, EightyColumnsDrawAsBeforeAndWiderTerminalsUseTheirWidth) {
  const std::string a2 = "\u3042";  // the double-byte character as the screen shows it
  struct Case {
    int rows, cols;
    std::vector<std::string> screen_rows;
  };
  const Case cases[] = {
      {25,
       80,
       {" " + std::string(77, 'x'), " " + std::string(76, 'a') + a2, " " + std::string(77, 'b'),
        " " + std::string(77, 'c'), " " + std::string(77, 'd'), ".a       b <page.hpt>"}},
      {40,
       120,
       {" " + std::string(100, 'x'), " " + std::string(76, 'a') + a2,
        " " + std::string(77, 'b') + a2, " " + std::string(116, 'c') + a2,
        " " + std::string(117, 'd'), ".a       b <page.hpt>"}},
      {20,
       40,
       {" " + std::string(39, 'x'), " " + std::string(39, 'a'), " " + std::string(39, 'b'),
        " " + std::string(39, 'c'), " " + std::string(39, 'd'), ".a       b <page.hpt>"}},
  };
  box.WriteFile("DOC/A.HPT", EdgePage());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    PtySession session(c.rows, c.cols);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    std::string screen;
    for (const std::string& row : c.screen_rows) screen += (screen.empty() ? "" : "\n") + row;
    EXPECT_TRUE(session.WaitForScreen(screen)) << session.Screen();
    // From 80 columns on, the last column stays free.
    if (c.cols < 80) continue;
    for (int row = 0; row < 6; ++row) EXPECT_EQ(session.Cell(row, c.cols - 1), " ") << row;
  }
}

TEST_F(HxnavBrowser, BracketsScrollByHalfAScreenAndTheStatusLineShowsTheOffset) {
  std::string digits;
  for (int i = 0; i < 20; ++i) digits += "0123456789";
  std::string wide = "a";
  for (int i = 0; i < 50; ++i) wide += "\x82\xa0";
  Config("status=on\r\n");
  StartOnPage(digits + "\r\n" + wide + "\r\nshort\r\n");
  Expect("C:\\DOC\\A.HPT  1/3  33%");
  Key("]");
  EXPECT_TRUE(pty.WaitForRow(0, " " + digits.substr(40, 77))) << pty.Screen();
  Expect("C:\\DOC\\A.HPT  1/3  33%  col 41");
  // The character across the left edge shows as a blank, never in half.
  std::string shown = "  ";
  for (int i = 0; i < 30; ++i) shown += "\u3042";
  EXPECT_EQ(pty.Row(1), shown);
  EXPECT_EQ(pty.Row(2), "");  // a short line is scrolled out of sight
  // On to the end of the longest line and no further.
  for (int i = 0; i < 6; ++i) Key("]");
  EXPECT_TRUE(pty.WaitForRow(0, " " + digits.substr(160))) << pty.Screen();
  Expect("col 161");
  Key("[");
  EXPECT_TRUE(pty.WaitForRow(0, " " + digits.substr(120, 77))) << pty.Screen();
  for (int i = 0; i < 5; ++i) Key("[");
  EXPECT_TRUE(pty.WaitForRow(2, " short")) << pty.Screen();
  EXPECT_EQ(pty.Row(0), " " + digits.substr(0, 77));
  Expect("C:\\DOC\\A.HPT  1/3  33%");
  EXPECT_EQ(pty.Screen().find("col "), std::string::npos);
}

TEST_F(HxnavBrowser, HitsStayOnTheirCharactersWhenScrolled) {
  std::string digits;
  for (int i = 0; i < 20; ++i) digits += "0123456789";
  StartOnPage(digits + "\r\n", {"-5678"});
  Expect("0123");
  Key("]");
  EXPECT_TRUE(pty.WaitForRow(0, " " + digits.substr(40, 77))) << pty.Screen();
  // Screen column 1 shows digit 40: "5678" stands in columns 6 to 9.
  for (int col = 1; col <= 16; ++col) {
    EXPECT_EQ(pty.Reverse(0, col), (col >= 6 && col <= 9) || col >= 16) << col;
  }
}

TEST_F(HxnavBrowser, ScrollingRightDoesNothingWhenEveryLineFits) {
  StartOnPage("short\r\n");
  Expect("short");
  Key("]");
  Key("j");  // a key after it, to know the first one was handled
  pty.WaitForCursor(1);
  EXPECT_EQ(pty.Row(0), " short");
}

TEST_F(HxnavBrowser, NumberOnShowsEachLineIndexAndTheCutFollows) {
  Config("number=on\r\n");
  std::string page = NumberedLines(120);
  page.replace(0, std::string("line 0").size(), std::string(100, 'x'));
  page.insert(page.find("line 1\r\n") + 6, " <b.hpt>");
  StartOnPage(page);
  Expect("line 23");
  EXPECT_EQ(pty.Row(0), "   0 " + std::string(73, 'x'));
  EXPECT_EQ(pty.Row(1), ".  1 line 1 <b.hpt>");
  EXPECT_EQ(pty.Row(23), "  23 line 23");
  Key("\x06");  // the next screen page
  EXPECT_TRUE(pty.WaitForRow(0, "  24 line 24")) << pty.Screen();
  Key("G");
  Key("k");
  EXPECT_TRUE(pty.WaitForRow(23, " 119 line 119")) << pty.Screen();
  EXPECT_EQ(pty.Row(0), "  96 line 96");
  pty.WaitForCursor(23);
  EXPECT_EQ(pty.CursorCol(), 0);
}

TEST_F(HxnavBrowser, LongPromptsBreakBeforeACharacterNeverInsideIt) {
  // "-C:\DOC\" and 31 letters fill 39 of 40 columns; the Greek letter after
  // them takes two (its Shift-JIS bytes), so it starts the next row.
  const std::string name = std::string(31, 'n') + "\x83\xbf.hpt";  // Shift-JIS alpha
  for (const auto& [rows, cols] : {std::pair{20, 40}, std::pair{25, 80}}) {
    SCOPED_TRACE(std::to_string(cols));
    PtySession session(rows, cols);
    box.WriteFile("DOC/A.HPT", "web <" + std::string(cols - 40, 'm') + name + ">\r\n");
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("web"));
    session.Send("\r");
    ASSERT_TRUE(session.WaitForText("Create?")) << session.Screen();
    EXPECT_EQ(session.Row(0), "-C:\\DOC\\" + std::string(cols - 40, 'm') + std::string(31, 'n'));
    EXPECT_EQ(session.Row(1).rfind("\u03b1", 0), 0u) << session.Screen();
    EXPECT_NE(session.Row(1).find(".hpt- is not found. Create?"), std::string::npos);
  }
}

TEST_F(HxnavBrowser, WrapOnShowsALongLineOnTheRowsItNeedsAndTheCursorMovesByLine) {
  Config("wrap=on\r\n");
  StartOnPage("short\r\n" + std::string(100, 'x') + "\r\nafter <b.hpt>\r\n");
  EXPECT_TRUE(pty.WaitForScreen(" short\n " + std::string(77, 'x') + "\n " + std::string(23, 'x') +
                                "\n.after <b.hpt>"))
      << pty.Screen();
  Key("j");
  EXPECT_TRUE(pty.WaitForCursor(1, 0));
  Key("j");
  EXPECT_TRUE(pty.WaitForCursor(3, 0));  // past both rows of the long line
  Key("k");
  EXPECT_TRUE(pty.WaitForCursor(1, 0));
}

TEST_F(HxnavBrowser, WrapOnAClickOnAnyRowOfALineTakesThatLine) {
  Config("wrap=on\r\nmouse=on\r\n");
  StartOnPage(std::string(100, 'x') + "\r\nafter\r\n");
  Expect("after");
  pty.Send("\x1b[<0;10;3M\x1b[<0;10;3m");  // screen row 2: the line after the long one
  EXPECT_TRUE(pty.WaitForCursor(2, 0));
  pty.Send("\x1b[<0;10;2M\x1b[<0;10;2m");  // the long line's second row
  EXPECT_TRUE(pty.WaitForCursor(0, 0));
}

TEST_F(HxnavBrowser, WrapOnMovesTheRowsToShowTheCursorLine) {
  // 40 columns: each line of 100 takes three rows (39, 39, 22); the screen
  // page of 19 lines needs far more rows than the 19 there are.
  std::string page;
  for (int i = 0; i < 30; ++i) {
    const std::string head = "L" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    page += head + std::string(97, 'a') + "\r\n";
  }
  Config("wrap=on\r\n");
  box.WriteFile("DOC/A.HPT", page);
  PtySession narrow(20, 40);
  ASSERT_TRUE(StartIn(narrow, {"C:\\DOC\\A.HPT"}));
  ASSERT_TRUE(narrow.WaitForText("L05"));
  EXPECT_EQ(narrow.Row(0).substr(0, 4), " L00");
  EXPECT_EQ(narrow.Row(18).substr(0, 4), " L06");  // the first row of line 6 only
  for (int i = 0; i < 6; ++i) narrow.Send("j");
  // Line 6 whole: the rows begin one line further down.
  EXPECT_TRUE(narrow.WaitUntil([&] { return narrow.Row(0).substr(0, 4) == " L01"; }))
      << narrow.Screen();
  EXPECT_TRUE(narrow.WaitForCursor(15, 0)) << narrow.CursorRow();
  for (int i = 0; i < 6; ++i) narrow.Send("k");
  EXPECT_TRUE(narrow.WaitUntil([&] { return narrow.Row(0).substr(0, 4) == " L00"; }))
      << narrow.Screen();
  EXPECT_TRUE(narrow.WaitForCursor(0, 0));
  // The next screen page starts with its first line.
  narrow.Send("\x06");
  EXPECT_TRUE(narrow.WaitUntil([&] { return narrow.Row(0).substr(0, 4) == " L19"; }))
      << narrow.Screen();
}

}  // namespace
}  // namespace hx::test
