// hxnav on a pseudo-terminal: the keys of pagers and vi, and the key list.
#include <cstdio>
#include <string>

#include "viewer/hxnav_test_session.h"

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
      {"\x06", " line 24", 0},          // Ctrl+F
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
    EXPECT_TRUE(session.WaitUntil(
        [&] { return session.Row(0) == c.first_row && session.CursorRow() == c.cursor_row; }))
        << session.Screen() << "\ncursor row " << session.CursorRow();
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
    for (const std::string_view entry :
         {"Up k, Down j", "PgUp b ^B, PgDn Space ^F  screen page", "< g Home, > G End",
          "n next hit, N the hit before", "M Tab menu, K this key list",
          "0-9              custom commands"}) {
      EXPECT_TRUE(session.WaitForText(entry)) << entry << " on:\n" << session.Screen();
    }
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

}  // namespace
}  // namespace hx::test
