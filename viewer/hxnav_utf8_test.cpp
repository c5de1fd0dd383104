// hxnav on a pseudo-terminal with UTF-8 pages beside Shift-JIS ones: widths
// at the right edge, buttons, search and the encoding setting.
#include <string>
#include <vector>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

using namespace keys;

class HxnavUtf8 : public HxnavTest {};

// Lines whose cut at the right edge depends on display widths, each with
// the row the screen shows (flag column first). Every one has a CP932 form.
struct EdgeCase {
  std::string line;
  std::string row;
  std::string utf8_row = "";  // where the UTF-8 form shows otherwise
};

std::vector<EdgeCase> EdgeCases() {
  const std::string a74(74, 'a'), a75(75, 'a'), a76(76, 'a');
  return {
      {a76 + "日本", " " + a76 + "日"},  // wide character across the edge kept whole
      {a75 + "日本", " " + a75 + "日"},  // wide character ending on the edge
      // ambiguous: in Shift-JIS two columns, a blank after it; in UTF-8 the
      // one column the terminal gives it
      {a74 + "αb", " " + a74 + "α b", " " + a74 + "αb"},
      {a76 + "ｱｲｳ", " " + a76 + "ｱ"},  // half-width kana: one column each
      {"日\tb", " 日      b"},         // tab stops count display columns
      {"ｱ\tb", " ｱ       b"},
  };
}

TEST_F(HxnavUtf8, BothFormsOfAPageShowTheSameScreenButAmbiguousWidths) {
  std::string utf8_page;
  for (const EdgeCase& c : EdgeCases()) utf8_page += c.line + "\r\n";
  utf8_page += "end\r\n";
  for (const std::string& page : {utf8_page, Sjis(utf8_page)}) {
    const bool utf8 = page == utf8_page;
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", page);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("end")) << session.Screen();
    session.WaitForCursor(0);
    const std::vector<EdgeCase> cases = EdgeCases();
    for (size_t i = 0; i < cases.size(); ++i) {
      const EdgeCase& c = cases[i];
      EXPECT_EQ(session.Row(static_cast<int>(i)), utf8 && !c.utf8_row.empty() ? c.utf8_row : c.row)
          << "line " << i;
    }
    // The ambiguous character's blank keeps b on column 77 of the Shift-JIS
    // page; the UTF-8 page draws it where the terminal puts it.
    EXPECT_EQ(session.Cell(2, utf8 ? 76 : 77), "b");
    session.Send("\x18");
    session.WaitExit();
  }
}

TEST_F(HxnavUtf8, CharactersCp932LacksAtTheEdge) {
  const std::string a76(76, 'a');
  StartOnPage("UTF-8 の日本語ページ\r\n" + a76 + "한x\r\n" + a76 + "éz\r\n");
  Expect("UTF-8 の日本語ページ");
  pty.WaitForCursor(0);
  EXPECT_EQ(pty.Row(0), " UTF-8 の日本語ページ");
  EXPECT_EQ(pty.Row(1), " " + a76 + "한");  // wide, kept whole past the limit
  EXPECT_EQ(pty.Row(2), " " + a76 + "é");   // one column
}

TEST_F(HxnavUtf8, BrokenBytesInAMarkedPageStayOneColumnEach) {
  // The mark decides: the broken bytes further on change nothing before them.
  StartOnPage("\xEF\xBB\xBFの\r\nx\xFF\x82\xA0y\r\n");
  Expect("の");
  pty.WaitForRow(1, " x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy");
  EXPECT_EQ(pty.Row(0), " の");
  EXPECT_EQ(pty.Row(1), " x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy");
}

TEST_F(HxnavUtf8, ButtonsOpenJapaneseNames) {
  InstallRecorder();
  // U+3000 around the target counts as the ideographic space does.
  StartOnPage("ページ <\u3000rec 日本語.txt\u3000>\r\n");
  Expect("ページ");
  pty.WaitForRow(0, ".ページ <\u3000rec 日本語.txt\u3000>");
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[日本語.txt]\n");
}

// A file whose name CP932 cannot hold opens from a UTF-8 page naming it and
// from the escape written in a Shift-JIS page.
TEST_F(HxnavUtf8, ButtonsOpenNamesCp932CannotHold) {
  box.WriteFile("DOC/한.txt", "korean page\r\n");
  box.WriteFile("DOC/\xFF.txt", "stray page\r\n");
  struct Case {
    const char* name;
    std::string page, shown;
  } cases[] = {
      {"UTF-8 page", "<한.txt>\r\n", "korean page"},
      {"Shift-JIS page", Sjis("ページ") + " <&#xD55C;.txt>\r\n", "korean page"},
      {"a stray byte's escape", "<&#xDCFF;.txt>\r\n", "stray page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", c.page);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText(".txt>")) << session.Screen();
    session.Send(kEnter);
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.Screen();
    session.Send("\x18");
    session.WaitExit();
  }
}

TEST_F(HxnavUtf8, WordsHandedToProgramsAreHostNames) {
  InstallRecorder();
  StartOnPage("<rec 한.txt &#xDCFF;>\r\n");
  Expect("rec");
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[한.txt]\n[\xFF]\n");
}

TEST_F(HxnavUtf8, ATypedKeywordCp932LacksIsFoundInAUtf8Page) {
  StartOnPage("first\r\n한국어 페이지\r\n");
  Expect("first");
  Key("s");
  Expect("->");
  Key("국어\r");
  // The line takes the characters as their escapes; the page's line is found.
  Expect("->&#xAD6D;&#xC5B4;");
  Expect("Found:");
  pty.WaitUntil([&] { return pty.Screen().find("Found:\n한국어 페이지") != std::string::npos; });
  EXPECT_NE(pty.Screen().find("Found:\n한국어 페이지"), std::string::npos) << pty.Screen();
}

TEST_F(HxnavUtf8, SearchFindsTheTypedKeywordInUtf8AndShiftJisPages) {
  const std::string page = "first\r\nこれは日本語のページ\r\n";
  for (const std::string& form : {page, Sjis(page)}) {
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", form);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("first")) << session.Screen();
    session.Send("s");
    ASSERT_TRUE(session.WaitForText("->"));
    session.Send("日本語\r");
    ASSERT_TRUE(session.WaitForText("Found:")) << session.Screen();
    ASSERT_TRUE(session.WaitForText("これは日本語のページ")) << session.Screen();
    session.Send("\x1b");
    session.Send("\x18");
    session.WaitExit();
  }
}

TEST_F(HxnavUtf8, SearchAgainAndHitsOfAJapaneseKeywordInAUtf8Page) {
  StartOnPage("日本 first\r\nnothing\r\nmore 日本\r\n");
  Expect("nothing");
  Key("/");
  Expect("->");
  pty.Send("日本\r");
  Expect("CR=open Y=back to page N=next search ?:");
  Key("y");
  ASSERT_TRUE(pty.WaitForCursor(0, 0)) << pty.Screen();
  // Both hits drawn in reverse video, the rest of their lines not.
  EXPECT_TRUE(pty.WaitUntil([&] { return pty.Reverse(0, 1) && pty.Reverse(2, 6); }))
      << pty.Screen();
  EXPECT_FALSE(pty.Reverse(0, 6));
  EXPECT_FALSE(pty.Reverse(2, 1));
  Key("n");
  EXPECT_TRUE(pty.WaitForCursor(2, 0)) << pty.Screen();
}

TEST_F(HxnavUtf8, StartupKeywordGivenOnTheCommandLine) {
  // The keyword arrives in the host's UTF-8 and is looked for in the page's
  // UTF-8, never as its CP932 bytes (which the second line holds).
  StartOnPage(
      "\xEF\xBB\xBF"
      "first\r\n" +
          Sjis("日本") + "\r\nmore\r\n日本語\r\n",
      {"-日本"});
  Expect("日本語");
  pty.WaitForCursor(3);
  EXPECT_EQ(pty.CursorRow(), 3);
}

TEST_F(HxnavUtf8, SettingReadsEveryPageAsOneEncoding) {
  Config("encoding=sjis\r\n");
  StartOnPage("の\r\n");
  // E3 81 AE read as Shift-JIS: a double-byte character and a half-width kana.
  Expect("縺ｮ");
}

TEST_F(HxnavUtf8, PushOutKeepsTheByteOrderMark) {
  InstallRecorder();
  const std::string page = "\xEF\xBB\xBF#* ページ\r\n<rec a>\r\n最後\r\n";
  StartOnPage(page);
  Expect("最後");
  pty.WaitForCursor(3);
  EXPECT_EQ(pty.Row(0), " #* ページ");
  Key(kUp);
  Key(kUp);
  Key(kEnter);
  EXPECT_EQ(Recorded(), "[a]\n");
  EXPECT_EQ(box.ReadFile("DOC/A.HPT"), "\xEF\xBB\xBF#* ページ\r\n最後\r\n<rec a>\r\n");
}

}  // namespace
}  // namespace hx::test
