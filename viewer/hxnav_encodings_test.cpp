// hxnav on pages in every encoding it reads: EUC-JP and UTF-16 shown as the
// UTF-8 and Shift-JIS forms are, searched alike, and a UTF-8 page with a
// broken byte still read as UTF-8.
#include <algorithm>
#include <string>
#include <vector>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

class HxnavEncodings : public HxnavTest {};

TEST_F(HxnavEncodings, EveryEncodingShowsTheSameScreen) {
  std::string screens[4];
  const char* fixtures[] = {"manpage_ls_ja.txt", "manpage_ls_ja.sjis.txt",
                            "manpage_ls_ja.euc-jp.txt", "manpage_ls_ja.utf-16.txt"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(fixtures[k]);
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", Fixture(fixtures[k]));
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("ディレクトリ")) << session.Screen();
    session.WaitForCursor(0);
    screens[k] = session.Screen();
    session.Send("\x18");
    session.WaitExit();
  }
  for (int k = 1; k < 4; ++k) EXPECT_EQ(screens[k], screens[0]) << fixtures[k];
}

TEST_F(HxnavEncodings, SearchFindsTheKeywordInEucJpAndUtf16Pages) {
  for (const char* fixture : {"manpage_ls_ja.euc-jp.txt", "manpage_ls_ja.utf-16.txt"}) {
    SCOPED_TRACE(fixture);
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", Fixture(fixture));
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT", "-一覧表示"}));
    ASSERT_TRUE(session.WaitForText("一覧表示")) << session.Screen();
    // The start-up keyword puts the cursor on the first line that holds it.
    const std::string text = Fixture("manpage_ls_ja.txt");
    const int line = static_cast<int>(
        std::count(text.begin(), text.begin() + static_cast<long>(text.find("一覧表示")), '\n'));
    ASSERT_GT(line, 0);
    ASSERT_LT(line, 24);
    session.WaitForCursor(line);
    EXPECT_EQ(session.CursorRow(), line) << session.Screen();
    session.Send("\x18");
    session.WaitExit();
  }
}

TEST_F(HxnavEncodings, Utf8PageWithOneLatin1ByteIsShownAsUtf8) {
  StartOnPage("日本語のメモです。検索キーはここ。\ncaf\xE9 au lait\n");
  Expect("日本語のメモです。");
  pty.WaitForCursor(0);
  EXPECT_NE(pty.Row(1).find("caf"), std::string::npos) << pty.Screen();
  EXPECT_NE(pty.Row(1).find(" au lait"), std::string::npos) << pty.Screen();
}

}  // namespace
}  // namespace hx::test
