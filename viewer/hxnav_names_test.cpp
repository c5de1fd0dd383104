// Page paths and program names as the real hxnav hands them on: history
// records, custom commands, the Store command, the editor, and programs
// found beside the page.
#include <filesystem>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;

// Checks that page paths with blanks or percent signs, and program names, reach their destination
// unchanged and whole. Most tests set up a page or a history record, press a key, and then compare
// what was shown, recorded or left on disk. The recorder program "rec" writes its arguments to
// rec.out, one bracketed line each, so a path split at a blank would show as two lines. Several
// tests also place a decoy file that a wrongly read name would reach. Loops share one sandbox
// among their cases, so leftovers that could pass for a new result are removed or overwritten.
const std::string kHistory = "hxnav.in@";

class HxnavNames : public HxnavTest {
 protected:
  void SetUp() override { InstallRecorder(); }
  // Starts on C:\DOC\<name> holding `text`.
  void StartOn(const std::string& name, const std::string& text) {
    box.WriteFile("DOC/" + name, text);
    Start({"C:\\DOC\\" + name});
    // Waits for the first line, so that a test's keys arrive when the page is up. The text needs
    // its "\r": without one, the whole text would be looked for as a single string.
    Expect(text.substr(0, text.find('\r')));
  }
};

TEST_F(HxnavNames, HistoryRecordQuotesOnlyAPathThatABlankWouldSplit) {
  struct Case {
    std::string page;
    std::string record;
  };
  // A percent sign alone changes nothing: the path is stored bare. Only the path with a blank is
  // put in quotes, with the blank written as %20.
  const Case cases[] = {
      {"50%.hpt", "C:\\DOC\\50%.hpt 0 1\r\n"},
      {"X%41.hpt", "C:\\DOC\\X%41.hpt 0 1\r\n"},
      {"my page.hpt", "\"C:\\DOC\\my%20page.hpt\" 0 1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // New records go after those already in the history, so an old one would break the exact
    // comparison below. An old rec.out would end the wait for the program at once.
    fs::remove(box.Path(kHistory));
    fs::remove(box.Path("rec.out"));
    PtySession session;
    box.WriteFile("DOC/" + c.page, "first line\r\n<rec went>\r\n");
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\" + c.page}));
    ASSERT_TRUE(session.WaitForText("rec went")) << session.Screen();
    session.Send(keys::kDown);
    session.Send(keys::kEnter);
    session.WaitUntil([&] { return box.Exists("rec.out"); }, 10000);
    EXPECT_TRUE(session.WaitExit());
    ASSERT_TRUE(box.Exists(kHistory));
    // The button is on the second line, hence screen 0, row 1 in each record.
    EXPECT_EQ(box.ReadFile(kHistory), c.record);
  }
}

TEST_F(HxnavNames, HistoryRecordOpensThePageItNames) {
  // %41 is the code for "A". If a bare record were decoded, X%41.hpt would open XA.hpt, so both
  // pages exist and show different text.
  box.WriteFile("DOC/X%41.hpt", "PAGE X%41\r\n");
  box.WriteFile("DOC/XA.hpt", "PAGE XA\r\n");
  box.WriteFile("DOC/my page.hpt", "PAGE WITH A BLANK\r\n");
  struct Case {
    std::string record;
    std::string shown;
  };
  const Case cases[] = {
      {"C:\\DOC\\X%41.hpt 0 0\r\n", "PAGE X%41"},
      {"\"C:\\DOC\\my%20page.hpt\" 0 0\r\n", "PAGE WITH A BLANK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    box.WriteFile(kHistory, c.record);
    PtySession session;
    ASSERT_TRUE(StartIn(session, {}));
    EXPECT_TRUE(session.WaitForText(c.shown)) << session.Screen();
    EXPECT_EQ(session.Screen().find("PAGE XA"), std::string::npos) << session.Screen();
    // The start used up the only record, and the emptied history file is deleted.
    EXPECT_FALSE(box.Exists(kHistory));
    session.Send(keys::kEsc);
    EXPECT_TRUE(session.WaitExit());
  }
}

TEST_F(HxnavNames, CustomCommandGetsThePagePathAsItIs) {
  // The % in the setting gives way to the page's path, while the % inside that path must stay. The
  // brackets show where the path begins and ends.
  Config("menu2=echo [%]\r\n");
  StartOn("50%.hpt", "percent page\r\n");
  Key("2");
  Expect("------ Hit any key ! ------");
  EXPECT_NE(pty.Screen().find("[C:\\DOC\\50%.hpt]"), std::string::npos) << pty.Screen();
}

TEST_F(HxnavNames, StoreHandsHxplusThePathWithABlankWhole) {
  Config("hxplus=\\memo\\memo.hpt\r\n");
  box.WriteFile("memo/memo.hpt", ".Memo index\r\n");
  // A path cut at its blank would name this file, "my", so its content is checked again after the
  // source is deleted.
  box.WriteFile("DOC/my", "ANOTHER FILE\r\n");
  StartOn("my page.hpt", ".Blank page\r\nbody\r\n");
  Key("p");
  Expect("指定を番号で:");
  Key(keys::kEnter);  // the default: delete the source once stored
  Expect("設定済み=:.Blank page");
  Key(keys::kEnter);
  ASSERT_TRUE(pty.WaitExit()) << pty.Screen();

  EXPECT_EQ(box.ReadFile("DOC/my"), "ANOTHER FILE\r\n");
  EXPECT_FALSE(box.Exists("DOC/my page.hpt"));
  std::vector<std::string> copies;
  // The stored copy's name is not assumed: whatever lies beside the index must be exactly one
  // file, holding the page's full text.
  for (const auto& e : fs::directory_iterator(box.Path("memo")))
    if (e.path().filename() != "memo.hpt") copies.push_back(e.path().filename().string());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(box.ReadFile("memo/" + copies[0]), ".Blank page\r\nbody\r\n");
}

TEST_F(HxnavNames, EditorGetsAPathWithABlankAsOneArgument) {
  Config("editor=rec\r\n");
  // A missing page: its offer to create it starts the editor on the path.
  box.MakeDir("DOC");
  Start({"C:\\DOC\\new page.hpt"});
  Expect("is not found. Create?");
  Key("y");
  EXPECT_EQ(Recorded(), "[" + box.Path("DOC/new page.hpt") + "]\n");
}

TEST_F(HxnavNames, HelpGetsAConfigurationPathWithABlankAsOneArgument) {
  // This file plays two parts: it makes "rec" the program that h starts, and its own path is the
  // argument that program receives.
  box.WriteFile("my conf/hxnav.ini", "hxnav=rec\r\n");
  box.WriteFile("DOC/A.HPT", "a page\r\n");
  Start({"C:\\DOC\\A.HPT"}, {"HXNAV=" + box.Path("my conf/hxnav.ini")});
  Expect("a page");
  Key("h");
  EXPECT_EQ(Recorded(), "[" + box.Path("my conf/hxnav.ini") + "]\n");
}

TEST_F(HxnavNames, RelativeTargetInAFolderWithABlankOpensItsFile) {
  struct Case {
    std::string line;
    std::string config;
    std::string shown;
  };
  // Three ways to name a target: a page with a start line (-\1 is the second line), a folder that
  // stands for its start.hpt, and a file whose extension is bound to a command.
  const Case cases[] = {
      {"<sub\\b.hpt -\\1>", "", "SECOND OF B"},
      {"<*sub>", "", "START OF SUB"},
      {"<sub\\n.txt>", ".txt=type\r\n", "TEXT OF N"},
  };
  box.WriteFile("MY DOC/sub/b.hpt", "FIRST OF B\r\nSECOND OF B\r\n");
  box.WriteFile("MY DOC/sub/start.hpt", "START OF SUB\r\n");
  box.WriteFile("MY DOC/sub/n.txt", "TEXT OF N\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Config(c.config);
    // (A "*" as the first line's second character would make a push-out page.)
    box.WriteFile("MY DOC/A.HPT", "a page\r\n" + c.line + "\r\n");
    PtySession session;
    ASSERT_TRUE(StartIn(session, {"C:\\MY DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("sub")) << session.Screen();
    session.Send(keys::kDown);
    session.Send(keys::kEnter);
    EXPECT_TRUE(session.WaitForText(c.shown)) << session.Screen();
    // The offer to create a page would mean that the target's path was not found.
    EXPECT_EQ(session.Screen().find("Create?"), std::string::npos) << session.Screen();
  }
}

// A program named with a program extension is looked for beside the page
// first; a bare name only along PATH.
TEST_F(HxnavNames, ProgramBesideThePageIsFoundByItsExtension) {
  struct Case {
    std::string target;
    std::string file;
    std::string text;
    std::string expected;  // what rec records, or what the screen shows
  };
  // The first two files are found by their extension. The third lies beside the page as well, but
  // its bare name is looked up along PATH only, so it must not run.
  const Case cases[] = {
      {"local.exe", "local.exe", "#!/bin/sh\nrec beside \"$@\"\n", "[beside]\n[x]\n"},
      {"local.bat", "local.bat", "rec batch\r\n", "[batch]\n"},
      {"local", "local", "#!/bin/sh\nrec bare\n", "Can't execute local"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    fs::remove(box.Path("rec.out"));
    box.WriteFile("DOC/" + c.file, c.text);
    // The scripts need the execute permission to start. The bare "local" has it too, so its
    // refusal comes from the lookup and not from the file's mode.
    fs::permissions(box.Path("DOC/" + c.file), fs::perms::owner_all);
    box.WriteFile("DOC/lp.hpt", "<" + c.target + (c.file == "local.exe" ? " x" : "") + ">\r\n");
    PtySession session;
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\lp.hpt"}));
    ASSERT_TRUE(session.WaitForText(c.target)) << session.Screen();
    session.Send(keys::kEnter);
    if (c.expected.starts_with("Can't")) {
      EXPECT_TRUE(session.WaitForText(c.expected)) << session.Screen();
      EXPECT_FALSE(box.Exists("rec.out"));
    } else {
      session.WaitUntil([&] { return box.Exists("rec.out"); }, 10000);
      // If nothing was recorded, the screen takes the place of the record, so the failure message
      // shows what the viewer displayed.
      EXPECT_EQ(box.Exists("rec.out") ? box.ReadFile("rec.out") : session.Screen(), c.expected);
    }
    // Removed so that the next case finds only its own program beside the page.
    fs::remove(box.Path("DOC/" + c.file));
  }
}

// A folder of notes may hold a file named like the viewer: following a page
// button there still starts the installed viewer, never that file.
TEST_F(HxnavNames, FolderBeingBrowsedNeverSuppliesTheViewer) {
  box.WriteFile("DOC/hxnav.exe", "#!/bin/sh\nrec planted\n");
  fs::permissions(box.Path("DOC/hxnav.exe"), fs::perms::owner_all);
  box.WriteFile("DOC/next.hpt", "NEXT PAGE\r\n");
  PtySession session;
  box.WriteFile("DOC/lp.hpt", "<next.hpt>\r\n");
  ASSERT_TRUE(StartIn(session, {"C:\\DOC\\lp.hpt"}));
  ASSERT_TRUE(session.WaitForText("next.hpt")) << session.Screen();
  session.Send(keys::kEnter);
  EXPECT_TRUE(session.WaitForText("NEXT PAGE")) << session.Screen();
  // The planted program would have left this file. The check comes after the next page is shown,
  // when the viewer has already been started.
  EXPECT_FALSE(box.Exists("rec.out"));
}

}  // namespace
}  // namespace hx::test
