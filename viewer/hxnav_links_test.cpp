// Links, the command runner and the session history on the real hxnav.
#include <cstdio>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

const std::string kHistory = "hxnav.in@";

// Replaces the programs that links start with a recorder, so a test can compare the exact
// arguments. The recorder writes each argument in brackets on a line of its own.
class HxnavLinks : public HxnavTest {
 protected:
  void SetUp() override {
    InstallRecorder();
    // "rec viewer" stands for the viewer program, "rec bound" for a binding.
    Config("hxnav=rec viewer\r\n.txt=rec bound\r\n");
  }
  // Starts on C:\DOC\A.HPT, puts the cursor on line `line` and presses Enter.
  void OpenLine(const std::string& page, int line) {
    StartOnPage(page);
    // Waits for the start of the first line before any key is sent. The page is in Shift-JIS and
    // the screen in UTF-8, hence the conversion.
    Expect(Utf8(page.substr(0, page.find('\r'))).substr(0, 10));
    // Counts from row 0, so the page must open with the cursor at the top.
    for (int i = 0; i < line; ++i) Key(keys::kDown);
    Key(keys::kEnter);
  }
};

struct TargetCase {
  // The link line as bytes in the page's encoding, without its line end.
  std::string line;
  std::string recorded;  // "@" stands for drive C's folder
};

class HxnavLinkTargets : public HxnavLinks, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(HxnavLinkTargets, BecomeTheirCommandLines) {
  std::string expected = GetParam().recorded;
  // The folder is known only at run time, so the table holds a placeholder. Just the first "@" is
  // replaced.
  if (size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, box.root());
  // The intro line puts the link on row 1, so the history record checked below proves that the
  // cursor row is saved and not just a zero.
  OpenLine("intro\r\n" + GetParam().line + "\r\n", 1);
  EXPECT_EQ(Recorded(), expected);
  EXPECT_TRUE(pty.WaitExit());
  // Every program start leaves the way back.
  EXPECT_EQ(box.ReadFile(kHistory), "C:\\DOC\\A.HPT 0 1\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HxnavLinkTargets,
    ::testing::Values(TargetCase{"<menu.hpt>", "[viewer]\n[menu.hpt]\n"},
                      TargetCase{"<sub\\a.hpt>", "[viewer]\n[@/DOC/sub/a.hpt]\n"},
                      TargetCase{"<*sub>", "[viewer]\n[@/DOC/sub/start.hpt]\n"},
                      TargetCase{"<C:\\x\\b.hpt>", "[viewer]\n[@/x/b.hpt]\n"},
                      TargetCase{"<readme.TXT>", "[bound]\n[readme.TXT]\n"},
                      TargetCase{"<rec.exe /q>", "[/q]\n"}, TargetCase{"<rec>", "[]\n"},
                      TargetCase{"<rec  x>", "[]\n[x]\n"},
                      TargetCase{"< " + Sjis("　") + "menu.hpt " + Sjis("　") + " >",
                                 "[viewer]\n[menu.hpt]\n"},
                      TargetCase{"<menu.hpt> <other.hpt>", "[viewer]\n[menu.hpt]\n"}));

// Without the closing character there is no button, so Enter starts no program and writes no
// record.
TEST_F(HxnavLinks, OpenOnlyButtonOpensNothing) {
  OpenLine("<menu.hpt\r\n", 0);
  EXPECT_TRUE(pty.WaitForText("menu.hpt"));
  EXPECT_FALSE(box.Exists("rec.out"));
  EXPECT_FALSE(box.Exists(kHistory));
}

// Inside a button ")" stands for the redirection sign, because ">" would close the button. The
// listing goes to the page's folder, and an internal command leaves no history.
TEST_F(HxnavLinks, DirWithRedirectionWritesTheListing) {
  box.WriteFile("DOC/data.txt", "12345");
  OpenLine("<dir )list.txt>\r\n", 0);
  Expect("------ Hit any key ! ------");
  std::string listing = box.ReadFile("DOC/list.txt");
  EXPECT_NE(listing.find(" Directory of C:\\DOC\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("data"), std::string::npos) << listing;
  EXPECT_FALSE(box.Exists(kHistory));
}

// The commands' output stays on the terminal's main screen, one command
// after another: each starts on a row of its own, never after the key prompt
// of the one before.
TEST_F(HxnavLinks, EachCommandsOutputStartsOnItsOwnRow) {
  OpenLine("<echo first>\r\n<echo second>\r\n", 0);
  Expect("------ Hit any key ! ------");
  Key("x");
  Expect("<echo second>");
  Key(keys::kDown);
  Key(keys::kEnter);
  auto has_row = [&](const std::string& text) {
    for (int row = 0; row < 25; ++row)
      if (pty.Row(row) == text) return true;
    return false;
  };
  EXPECT_TRUE(pty.WaitUntil([&] { return has_row("second"); })) << pty.Screen();
  EXPECT_TRUE(has_row("first")) << pty.Screen();
  EXPECT_FALSE(pty.AlternateScreen());
}

// Command lines typed at the DOS command, which hands them to the runner.
struct TypedCase {
  // Typed as is at the prompt, followed by Enter.
  const char* typed;
  const char* shown;  // what the runner shows before its key wait
  // True when the runner carries out the command itself, which ends in the key wait and writes no
  // history. False when it is started as a program.
  bool internal;
};

class HxnavTypedCommands : public HxnavLinks, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(HxnavTypedCommands, InternalOrStarted) {
  box.MakeDir("TMP");
  StartOnPage("intro\r\nsecond line\r\n");
  Expect("second line");
  Key(keys::kDown);
  Key("d");
  Expect("?>");
  Key(GetParam().typed);
  Key(keys::kEnter);
  Expect(GetParam().shown);
  if (GetParam().internal) Expect("------ Hit any key ! ------");
  Key("x");
  Expect("second line");
  // Neither an internal command nor a program that could not be started
  // leaves a record: the viewer goes on where it was.
  EXPECT_FALSE(box.Exists(kHistory));
  if (!GetParam().internal) {
    pty.WaitForCursor(1);
    EXPECT_EQ(pty.CursorRow(), 1);
  }
  Key(keys::kEsc);
  EXPECT_TRUE(pty.WaitExit());
}

// The whole first word decides: dir/w is internal, dir/p is not, and chdir is while cd is not. The
// message shows that word in lower case, so "NoSuchTool x" is reported as nosuchtool. For chdir
// the key wait itself is the text to look for.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, HxnavTypedCommands,
    ::testing::Values(TypedCase{"DIR /W", "[..]", true}, TypedCase{"dir/w", "[..]", true},
                      TypedCase{"chdir \\TMP", "------ Hit any key ! ------", true},
                      TypedCase{"echo hello", "hello", true},
                      TypedCase{"dir/p", "Can't execute dir/p", false},
                      TypedCase{"cd \\TMP", "Can't execute cd", false},
                      TypedCase{"ren A B", "Can't execute ren", false},
                      TypedCase{"NoSuchTool x", "Can't execute nosuchtool", false}));

// The history error is a message, not a stop: after the key the program still gets its argument.
TEST_F(HxnavLinks, HistoryThatCannotBeWrittenStillStartsTheProgram) {
  box.MakeDir(kHistory);  // a folder where the history file should be
  OpenLine("<rec go>\r\n", 0);
  Expect("Can't write history.");
  Key("x");
  EXPECT_EQ(Recorded(), "[go]\n");
}

TEST_F(HxnavLinks, WalkToAPageAndBackAndCloseAllSessions) {
  // Drops the recorder set up by the fixture, so the link opens page B in the real viewer.
  Config("");
  box.WriteFile("DOC/sub/b.hpt", "page B\r\n");
  box.WriteFile("start.hpt", "the start page\r\n");
  OpenLine("page A\r\none\r\n<sub\\b.hpt>\r\n", 2);
  Expect("page B");
  Key(keys::kEsc);
  ASSERT_TRUE(pty.WaitExit());
  EXPECT_EQ(box.ReadFile(kHistory), "C:\\DOC\\A.HPT 0 2\r\n");

  // The helpers work on the member pty, so a second start needs a fresh terminal in the same
  // place. The old object must be destroyed before the new one is built there.
  pty.~PtySession();
  new (&pty) PtySession(25, 80);
  Start({});
  Expect("page A");
  pty.WaitForCursor(2);
  EXPECT_EQ(pty.CursorRow(), 2);
  // Returning takes the record out, and a history without records is deleted.
  EXPECT_FALSE(box.Exists(kHistory));

  Key("\x18");  // Ctrl+X
  ASSERT_TRUE(pty.WaitExit());
  pty.~PtySession();
  new (&pty) PtySession(25, 80);
  Start({});
  Expect("the start page");
  EXPECT_EQ(pty.CursorRow(), 0);
}

// Records are taken from the end. The two older ones must stay byte for byte, as they are the way
// further back.
TEST_F(HxnavLinks, PopTakesTheLastOfThreeRecords) {
  box.WriteFile("DOC/C.HPT", NumberedLines(40));
  const std::string older = "C:\\DOC\\A.HPT 0 1\r\nC:\\DOC\\B.HPT 0 2\r\n";
  box.WriteFile(kHistory, older + "C:\\DOC\\C.HPT 1 3\r\n");
  Start({});
  Expect("line 27");
  pty.WaitForCursor(3);
  EXPECT_EQ(pty.CursorRow(), 3);
  EXPECT_EQ(box.ReadFile(kHistory), older);
}

TEST_F(HxnavLinks, EmptyHistoryIsDeletedAndTheDefaultsStay) {
  box.WriteFile(kHistory, "");
  box.WriteFile("start.hpt", "the start page\r\n");
  Start({});
  Expect("the start page");
  EXPECT_FALSE(box.Exists(kHistory));
}

// The #* page opens at the end position, row 5, so three steps up reach row 2. Opening the button
// moves its line below "five"; the first line keeps its place, the old page stays as the backup
// and the work file is gone.
TEST_F(HxnavLinks, PushOutMovesTheOpenedLineToTheEnd) {
  const std::string page = "#* top\r\ntwo\r\n<rec a>\r\nfour\r\nfive\r\n";
  StartOnPage(page);
  Expect("five");
  for (int i = 0; i < 3; ++i) Key(keys::kUp);  // from the end position to the third line
  Key(keys::kEnter);
  EXPECT_EQ(Recorded(), "[a]\n");
  EXPECT_EQ(box.ReadFile("DOC/A.HPT"), "#* top\r\ntwo\r\nfour\r\nfive\r\n<rec a>\r\n");
  EXPECT_EQ(box.ReadFile("DOC/_hxnav_.bak"), page);
  EXPECT_FALSE(box.Exists("DOC/_hxnav_.tmp"));
}

TEST_F(HxnavLinks, PushOutBesideAnotherRunsWorkFileLeavesThePage) {
  const std::string page = "#* top\r\n<rec a>\r\n";
  box.MakeDir("DOC/_hxnav_.tmp");  // the name is taken: never written over
  StartOnPage(page);
  Expect("top");
  Key(keys::kUp);
  Key(keys::kEnter);
  Expect("_hxnav_.tmp is left from another run: not reordered.");
  Key("x");
  EXPECT_EQ(Recorded(), "[a]\n");
  EXPECT_EQ(box.ReadFile("DOC/A.HPT"), page);
}

}  // namespace
}  // namespace hx::test
