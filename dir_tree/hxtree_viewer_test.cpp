// The viewer's Tree command: hxtree lists the page's directory and hands
// over to a new viewer on the listing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Covers the whole round trip in a terminal: the viewer starts hxtree, and hxtree gives its place
// to a viewer that shows the listing.
TEST(HxtreeFromViewer, TreeListsThePagesDirectory) {
  if (!std::filesystem::exists(Program("hxnav"))) GTEST_SKIP() << "hxnav is not built";
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", "");
  sandbox.WriteFile("DOC/START.HPT", "Start page\r\n");
  // 2500 bytes give 2500 / 1000 = 2, the "2k" waited for below.
  sandbox.WriteFile("DOC/NOTES.TXT", std::string(2500, 'n'));
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxnav"), {"C:\\DOC\\START.HPT"}, sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(pty.WaitForText("Start page")) << pty.Screen();
  pty.Send("t");
  ASSERT_TRUE(pty.WaitForText("2k< NOTES.TXT >")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForText("----------C:\\DOC\\")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForText("0k< START.HPT >")) << pty.Screen();
  // The listing contains itself, because the page is created in DOC before the directory is
  // searched. It comes last, as lower-case letters sort after capitals here.
  EXPECT_EQ(sandbox.ReadFile("DOC/hxtree.hpt"),
            "\r\n----------C:\\DOC\\\r\n      2k< NOTES.TXT >\r\n      0k< START.HPT >\r\n"
            "      0k< hxtree.hpt >\r\n");
  pty.Send(keys::kEsc);
  EXPECT_TRUE(pty.WaitExit());
}

}  // namespace
}  // namespace hx::test
