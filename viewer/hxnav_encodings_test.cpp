// hxnav on pages in every encoding it reads: EUC-JP and UTF-16 shown as the
// UTF-8 and Shift-JIS forms are, searched alike, and a UTF-8 page with a
// broken byte still read as UTF-8.
#include <algorithm>
#include <string>
#include <utility>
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

// A name in one normal form opens the file the folder holds in the other:
// a composed "が" typed on a button finds the decomposed name a Mac wrote
// (か and U+3099), and the other way round, with no "Create?" question.
TEST_F(HxnavEncodings, NamesMatchInEitherNormalForm) {
  const std::string composed = "\u304C", decomposed = "\u304B\u3099";
  for (const auto& [button, file] :
       {std::pair{composed, decomposed}, std::pair{decomposed, composed}}) {
    SCOPED_TRACE(button);
    Sandbox fresh;
    PtySession session(25, 80);
    fresh.WriteFile("DOC/" + file + ".hpt", "the page of ga\r\n");
    fresh.WriteFile("DOC/A.HPT", "<" + button + ".hpt>\r\n日本\r\n");
    ASSERT_TRUE(session.Start(Program("hxnav"), {"C:\\DOC\\A.HPT"}, fresh.Env(WithRecorderPath({})),
                              fresh.root()));
    ASSERT_TRUE(session.WaitForText("日本")) << session.Screen();
    session.Send("\r");
    EXPECT_TRUE(session.WaitForText("the page of ga")) << session.Screen();
    EXPECT_EQ(session.Screen().find("Create"), std::string::npos) << session.Screen();
    session.Send("\x18");
    session.WaitExit();
  }
}

// On a terminal that draws ambiguous characters wide (shown as 〇 here),
// found by asking it at start-up or told by "ambiguous=wide", no line
// spills onto the next row: ○ takes two columns in a UTF-8 page, and a
// Shift-JIS page's ○ gets no blank after it.
TEST_F(HxnavEncodings, AmbiguousCharactersDrawnWideKeepTheirRows) {
  std::string circles, marks;
  for (int i = 0; i < 10; ++i) circles += "○";
  for (int i = 0; i < 38; ++i) marks += "※";
  // 10 circles and 70 letters pass the 77 columns a line may take: the cut
  // lies where the terminal draws the circles wide.
  const std::string line = circles + std::string(70, 'a');
  const std::string utf8_page = "日本\r\n" + line + "\r\nnext\r\n" + marks + "\r\nlast\r\n";
  std::string wide_circles;
  for (int i = 0; i < 10; ++i) wide_circles += "\u3007";
  const struct {
    const char* name;
    std::string page;
    std::string config;
    bool answers;
  } cases[] = {
      {"utf-8 page, terminal asked", utf8_page, "", true},
      {"shift-jis page, terminal asked", Sjis(utf8_page), "", true},
      {"utf-8 page, the setting", utf8_page, "ambiguous=wide\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session(25, 80);
    session.DrawAmbiguousWide();
    if (!c.answers) session.AnswerNoQueries();
    box.WriteFile("hxnav.ini", c.config);
    box.WriteFile("DOC/A.HPT", c.page);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("last")) << session.Screen();
    session.WaitForCursor(0);
    EXPECT_EQ(session.Row(1), " " + wide_circles + std::string(57, 'a')) << session.Screen();
    EXPECT_EQ(session.Row(2), " next") << session.Screen();
    EXPECT_EQ(session.Row(4), " last") << session.Screen();
    session.Send("\x18");
    session.WaitExit();
  }
}

// A bell rings and takes no column on the terminal: what follows it, a
// tab's stop too, stays where the page puts it, in either encoding.
TEST_F(HxnavEncodings, BellTakesNoColumn) {
  for (const std::string& second_line : {std::string("abc"), std::string("日本")}) {
    SCOPED_TRACE(second_line);
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", "[\a]\tX\r\n" + second_line + "\r\n");
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText(second_line)) << session.Screen();
    session.WaitForCursor(0);
    EXPECT_EQ(session.Cell(0, 1), "[");
    EXPECT_EQ(session.Cell(0, 2), "]");
    EXPECT_EQ(session.Cell(0, 9), "X") << session.Screen();
    session.Send("\x18");
    session.WaitExit();
  }
}

}  // namespace
}  // namespace hx::test
