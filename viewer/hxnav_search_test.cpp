// hxnav on a pseudo-terminal: the Search command and the start-up search.
#include <string>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

using namespace keys;

class HxnavSearch : public HxnavTest {
 protected:
  // Opens the Search command and types `keyword`; waits for the first offer
  // or the end when there is a keyword.
  void Search(const std::string& keyword) {
    Key("s");
    Expect("->");
    if (keyword.empty()) {
      pty.Send("\r");
    } else {
      Answer(keyword + "\r");
    }
  }
  // Types `keys` in the search dialog and waits for what it shows next: the
  // next offer or the end.
  void Answer(std::string_view keys) {
    const size_t questions = Questions(pty.Output());
    pty.Send(keys);
    pty.WaitUntil([&] { return Questions(pty.Output()) > questions; });
  }
  // How many offers and end messages `output` holds.
  static size_t Questions(const std::string& output) {
    return Occurrences(output, kOffer) + Occurrences(output, "------ Hit any key ! ------");
  }
  static size_t Occurrences(const std::string& output, std::string_view part) {
    size_t count = 0;
    for (size_t at = output.find(part); at != std::string::npos; at = output.find(part, at + 1))
      ++count;
    return count;
  }
  static constexpr std::string_view kOffer = "CR=open Y=back to page N=next search ?:";
  // The line of the hit on offer: the row above the prompt.
  std::string Offered() {
    EXPECT_NE(pty.Row(pty.CursorRow()).find("CR=open Y=back to page N=next search ?:"),
              std::string::npos)
        << pty.Screen();
    return pty.Row(pty.CursorRow() - 1);
  }
  bool SearchEnded() {
    return pty.Screen().find("------ Hit any key ! ------") != std::string::npos;
  }
};

const char kPage[] = "alpha key one\r\nnothing\r\nKey kEY\r\naaa\r\n";

// The typed line keeps what was typed, and in a UTF-8 page finds both
// characters CP932 writes as one pair: 〜 (U+301C) and ～ (U+FF5E), ¢ and
// ￠, whichever was typed, in the order of the page; ¥ searches no
// backslash. In a Shift-JIS page 〜 finds the pair 81 60 that holds it.
TEST_F(HxnavSearch, TypedCharactersCp932FoldsAreSearchedAsTyped) {
  struct {
    const char* name;
    std::string page, typed, offered, next;
  } cases[] = {
      {"wave dash in a UTF-8 page", "日本\r\nplain\r\nfull ～ width\r\nwave 〜 dash\r\n", "〜",
       "full ～ width", "wave 〜 dash"},
      {"full-width tilde in a UTF-8 page", "日本\r\nwave 〜 dash\r\nfull ～ width\r\n", "～",
       "wave 〜 dash", "full ～ width"},
      {"cent sign in a UTF-8 page", "日本\r\n5￠ wide\r\n5¢ narrow\r\n", "¢", "5￠ wide",
       "5¢ narrow"},
      {"yen sign in a UTF-8 page", "日本\r\na \\ b\r\nyen ¥ sign\r\n", "¥", "yen ¥ sign", ""},
      {"wave dash in a Shift-JIS page", Sjis("日本\r\nnothing\r\nwave ～ dash\r\n"), "〜",
       "wave ～ dash", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box.WriteFile("DOC/A.HPT", c.page);
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("日本")) << session.Screen();
    session.Send("s");
    ASSERT_TRUE(session.WaitForText("->")) << session.Screen();
    session.Send(c.typed + "\r");
    ASSERT_TRUE(session.WaitForText(kOffer)) << session.Screen();
    EXPECT_EQ(session.Row(session.CursorRow() - 1), c.offered) << session.Screen();
    if (!c.next.empty()) {
      session.Send("n");
      EXPECT_TRUE(session.WaitUntil([&] { return session.Row(session.CursorRow() - 1) == c.next; }))
          << session.Screen();
    }
    session.Send("\x18");
    session.WaitExit();
  }
}

TEST_F(HxnavSearch, CursorLineFirstThenBelowThenWrapAround) {
  StartOnPage(kPage, {"-\\2"});
  Expect("aaa");
  Search("key");
  EXPECT_EQ(Offered(), "Key kEY");  // the cursor line, first occurrence
  Answer("n");
  EXPECT_EQ(Offered(), "Key kEY");  // its second occurrence
  Answer("N");
  EXPECT_EQ(Offered(), "alpha key one");  // second pass, before the cursor
  Answer("x");                            // any other key goes on too
  EXPECT_TRUE(SearchEnded()) << pty.Screen();
  EXPECT_NE(pty.Screen().find("Search End"), std::string::npos);
  Key("z");
  Expect("alpha key one");
  pty.WaitForRow(0, " alpha key one");
  pty.WaitForCursor(2);
  EXPECT_EQ(pty.Row(0), " alpha key one");
  EXPECT_EQ(pty.CursorRow(), 2);
}

TEST_F(HxnavSearch, EndPositionSearchesAllLinesFromTheTop) {
  StartOnPage(kPage);
  Expect("aaa");
  Key(">");
  Search("KEY");
  EXPECT_EQ(Offered(), "alpha key one");
}

TEST_F(HxnavSearch, OverlappingHitsAndCaseFolding) {
  StartOnPage(kPage, {"-\\3"});
  Expect("aaa");
  Search("AA");
  EXPECT_EQ(Offered(), "aaa");
  Answer("n");
  EXPECT_EQ(Offered(), "aaa");
  Answer("n");
  EXPECT_TRUE(SearchEnded()) << pty.Screen();
}

TEST_F(HxnavSearch, BlanksBelongToTheKeyword) {
  StartOnPage(kPage);
  Expect("aaa");
  Search(" key");
  EXPECT_EQ(Offered(), "alpha key one");
  Answer("n");
  EXPECT_EQ(Offered(), "Key kEY");
  Answer("n");
  EXPECT_TRUE(SearchEnded());
}

TEST_F(HxnavSearch, JapaneseKeywordMatchesByteForByte) {
  StartOnPage(Sjis("日本語の行\r\n別の行\r\n"), {"-\\1"});
  Expect("別の行");
  Search("本語");
  EXPECT_EQ(Offered(), "日本語の行");
}

TEST_F(HxnavSearch, JapaneseKeywordMatchesWholeCharactersOnly) {
  // 許 (0x8B 0x96) stands as bytes inside ル名 (0x83 0x8B 0x96 0xBC).
  StartOnPage(Sjis("ファイル名\r\n許可\r\n"));
  Expect("許可");
  Search("許");
  EXPECT_EQ(Offered(), "許可");
  Answer("n");
  EXPECT_TRUE(SearchEnded()) << pty.Screen();
}

TEST_F(HxnavSearch, YesMovesTheCursorToTheHit) {
  std::string page = NumberedLines(40);
  page += "the target\r\n";
  StartOnPage(page);
  Expect("line 23");
  Search("target");
  EXPECT_EQ(Offered(), "the target");
  Key("y");
  Expect("the target");
  pty.WaitForRow(16, " the target");
  pty.WaitForCursor(16);
  EXPECT_EQ(pty.Row(0), " line 24");
  EXPECT_EQ(pty.Row(16), " the target");
  EXPECT_EQ(pty.CursorRow(), 16);
}

TEST_F(HxnavSearch, EscInEitherPassRedrawsTheOldPosition) {
  for (const char* more : {"", "n"}) {
    SCOPED_TRACE(*more ? "second pass" : "first pass");
    PtySession session(25, 80);
    box.WriteFile("DOC/A.HPT", "key before\r\nx\r\ny\r\nkey after\r\n");
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT", "-\\2"}));
    ASSERT_TRUE(session.WaitForText("key after"));
    session.Send("s");
    ASSERT_TRUE(session.WaitForText("->"));
    session.Send("key\r");
    ASSERT_TRUE(session.WaitForText("CR=open"));
    session.Send(more);
    if (*more) session.WaitUntil([&] { return Occurrences(session.Output(), kOffer) == 2; });
    session.Send(kEsc);
    ASSERT_TRUE(session.WaitForText("key before"));
    session.WaitForRow(0, " key before");
    session.WaitForCursor(2);
    EXPECT_EQ(session.Row(0), " key before");
    EXPECT_EQ(session.CursorRow(), 2);
    EXPECT_EQ(session.Screen().find("Search End"), std::string::npos);
  }
}

TEST_F(HxnavSearch, EmptyKeywordOnlyRedraws) {
  StartOnPage(kPage, {"-\\1"});
  Expect("aaa");
  Search("");
  Expect("aaa");
  pty.WaitForCursor(1);
  EXPECT_EQ(pty.Row(0), " alpha key one");
  EXPECT_EQ(pty.CursorRow(), 1);
}

// S asks for a new keyword every time: the one searched before is not in
// the line, so Enter on the empty line cancels and searches nothing.
TEST_F(HxnavSearch, EachSearchAsksForANewKeywordAndEnterCancels) {
  StartOnPage(kPage, {"-\\1"});
  Expect("aaa");
  Search("key");
  EXPECT_EQ(Offered(), "Key kEY");
  Key(kEsc);
  Expect("aaa");
  Key("s");
  Expect("Input key word. To skip hit [Enter] key.");
  EXPECT_TRUE(pty.WaitForRow(2, "->")) << pty.Screen();
  const size_t offers = Occurrences(pty.Output(), kOffer);
  Key(kEnter);
  EXPECT_TRUE(pty.WaitForRow(0, " alpha key one")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursor(1));
  EXPECT_EQ(Occurrences(pty.Output(), kOffer), offers) << pty.Screen();
}

TEST_F(HxnavSearch, StartupKeywordOpensOnTheFirstHit) {
  std::string page = NumberedLines(30);
  page += "Found Here\r\n" + NumberedLines(5, "more ");
  StartOnPage(page, {"-found"});
  Expect("Found Here");
  pty.WaitForCursor(6);
  EXPECT_EQ(pty.Row(0), " line 24");
  EXPECT_EQ(pty.CursorRow(), 6);
}

TEST_F(HxnavSearch, StartupKeywordMissingOpensAtTheTop) {
  StartOnPage(NumberedLines(30), {"-\\27", "-missing"});
  Expect("line 0");
  pty.WaitForCursor(3);
  // The pending start row of the start line still counts from the top.
  EXPECT_EQ(pty.Row(0), " line 0");
  EXPECT_EQ(pty.CursorRow(), 3);
}

TEST_F(HxnavSearch, EnterOpensTheButtonOfTheHit) {
  box.WriteFile("DOC/B.HPT", "page B shown\r\n");
  StartOnPage("first\r\ngo <B.HPT>\r\n");
  Expect("go <B.HPT>");
  Search("go");
  EXPECT_EQ(Offered(), "go <B.HPT>");
  pty.Send("\r");
  Expect("page B shown");
}

}  // namespace
}  // namespace hx::test
