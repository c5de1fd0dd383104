// The hand-over from hxfk to the real viewer: Enter on a result line opens the
// file at its hit line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Drives hxfk through a pseudo terminal in a sandbox and follows its result page into hxnav. Each
// run answers the prompt with y and waits for expected text before the next key. One test checks
// where Enter lands, the other what appears when the result page outgrows the viewer.
TEST(HxfkHandOver, EnterOpensTheFileAtTheHitLine) {
  if (!std::filesystem::exists(Program("hxnav"))) GTEST_SKIP() << "hxnav is not built";
  Sandbox box;
  std::string text;
  for (int i = 0; i < 60; ++i) {
    text += "line " + std::to_string(i) + (i == 3 || i == 40 ? " key" : "") + "\r\n";
  }
  box.WriteFile("DOC/long.txt", text);

  // Result line 1 is the hit on line index 3, result line 2 the one on 40,
  // which lies on the second screen page (24 rows a page).
  struct Case {
    int downs, row;
    std::string shown, elsewhere_on_page;
  } cases[] = {{1, 3, "line 3 key", "line 23"}, {2, 16, "line 40 key", "line 47"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(Program("hxfk"), {"key", "/Flong.txt", "/V"}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText("---------- Yes or No ?:")) << pty.Screen();
    pty.Send("y");
    ASSERT_TRUE(pty.WaitForText("C:\\DOC\\long.txt -\\40> line 40 key")) << pty.Screen();
    // The page's first line is the key, so one Down reaches the first hit.
    for (int i = 0; i < c.downs; ++i) pty.Send(keys::kDown);
    pty.WaitForCursorLine(c.shown);
    pty.Send(keys::kEnter);
    ASSERT_TRUE(pty.WaitForText(c.elsewhere_on_page)) << pty.Screen();
    pty.WaitForCursor(c.row);
    EXPECT_EQ(pty.CursorRow(), c.row) << pty.Screen();
    EXPECT_NE(pty.Row(c.row).find(c.shown), std::string::npos) << pty.Screen();
    pty.Send(keys::kEsc);
    EXPECT_TRUE(pty.WaitExit());
  }
}

TEST(HxfkHandOver, ResultPageTooBigForTheViewerIsNamedFirst) {
  if (!std::filesystem::exists(Program("hxnav"))) GTEST_SKIP() << "hxnav is not built";
  Sandbox box;
  std::string text;
  // Each hit repeats the path and line number, so about 31 kB of source becomes a page of about
  // 110 kB, past the 65kb limit.
  for (int i = 0; i < 3200; ++i) text += "key " + std::to_string(i) + "\r\n";
  box.WriteFile("DOC/many.txt", text);
  for (const char* config : {"", "pagelimit=0\r\n"}) {
    SCOPED_TRACE(config);
    box.WriteFile("hxnav.ini", config);
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(Program("hxfk"), {"key", "/Fmany.txt", "/V"}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText("---------- Yes or No ?:")) << pty.Screen();
    pty.Send("y");
    if (*config == '\0') {
      ASSERT_TRUE(pty.WaitForText("pagelimit=")) << pty.Screen();
      EXPECT_TRUE(pty.WaitForText("lines: more than the viewer shows")) << pty.Screen();
      pty.Send(" ");
      EXPECT_TRUE(pty.WaitForText("is bigger than 65kb. Make it small.")) << pty.Screen();
    } else {
      EXPECT_TRUE(pty.WaitForText("C:\\DOC\\many.txt -\\5> key 5")) << pty.Screen();
      // Checked once a hit is on screen, since an undrawn screen would lack the text too.
      EXPECT_EQ(pty.Screen().find("pagelimit="), std::string::npos) << pty.Screen();
    }
  }
}

}  // namespace
}  // namespace hx::test
