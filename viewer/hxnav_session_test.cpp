// hxnav started by the user (HXSESSION unset) holds the session: ESC on a
// page reached by a link goes back to the page before, ESC on the first page
// or Ctrl+X ends it, and a program's output stays until a key is pressed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

constexpr std::string_view kCtrlX = "\x18";

class HxnavSession : public HxnavTest {
 protected:
  void SetUp() override {
    WriteFiles();
    Start({"A.HPT"});
  }
  void WriteFiles() {
    box.WriteFile("A.HPT",
                  "Page A\r\nsome text\r\n<B.HPT>\r\n<say>\r\n<quiet>\r\n<nosuchprog>\r\n"
                  "<sleeper>\r\n");
    box.WriteFile("B.HPT", "Page B\r\n<C.HPT>\r\n");
    box.WriteFile("C.HPT", "Page C\r\n");
    WriteProgram("say", "echo said-by-say; exit 3");
    WriteProgram("quiet", "exit 0");
    WriteProgram("sleeper", "touch '" + box.Path("sleeping") + "'; exec sleep 30");
  }
  void Start(const std::vector<std::string>& args) {
    HxnavTest::Start(args, {"HXSESSION"});
    Expect("Page A");
  }
  /// Starts the session holder from a shell that runs `before` first and
  /// says "PROMPT-HERE" once hxnav has ended, as the shell's prompt would.
  void StartFromShell(const std::string& before, const std::vector<std::string>& args) {
    std::string command = before + "'" + Program("hxnav") + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    ASSERT_TRUE(pty.Start("/bin/sh", {"-c", command + "; echo PROMPT-HERE; sleep 30"},
                          box.Env(WithRecorderPath({"HXSESSION"})), box.root()));
  }
  void WriteProgram(const std::string& name, const std::string& body) {
    box.WriteFile("bin/" + name, "#!/bin/sh\n" + body + "\n");
    chmod(box.Path("bin/" + name).c_str(), 0755);
  }
  /// Puts the cursor on row `row` of the first screen page and opens its
  /// button; what the program writes from then on counts as new output.
  void Open(int row) {
    Key("<");
    ASSERT_TRUE(pty.WaitForCursor(0)) << pty.Screen();
    for (int i = 0; i < row; ++i) Key(keys::kDown);
    ASSERT_TRUE(pty.WaitForCursor(row)) << pty.Screen();
    opened_at_ = pty.Output().size();
    Key(keys::kEnter);
  }
  /// Waits until `text` is written again after the last Open and shows.
  void ExpectDrawnAgain(const std::string& text) {
    EXPECT_TRUE(pty.WaitUntil([&] {
      return pty.Output().find(text, opened_at_) != std::string::npos;
    })) << pty.Screen();
    Expect(text);
  }
  /// In `session`, on page A: opens the button to page B (row 2).
  static void OpenBFromA(PtySession& session) {
    ASSERT_TRUE(session.WaitForText("Page A")) << session.Screen();
    session.Send(keys::kDown);
    session.Send(keys::kDown);
    ASSERT_TRUE(session.WaitForCursor(2)) << session.Screen();
    session.Send(keys::kEnter);
    ASSERT_TRUE(session.WaitForText("Page B")) << session.Screen();
  }
  void ExpectCursorRow(int row) { EXPECT_TRUE(pty.WaitForCursor(row)) << pty.Screen(); }
  void ExpectEnd() {
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
    EXPECT_EQ(status, 0);
  }
  bool HasHistory() { return box.Exists("hxnav.in@"); }

  static constexpr std::string_view kPressKey = "Press a key to go back";

  size_t opened_at_ = 0;
};

TEST_F(HxnavSession, EscGoesBackPageByPageAndEndsOnTheFirst) {
  Open(2);
  Expect("Page B");
  Open(1);
  Expect("Page C");
  Key(keys::kEsc);
  Expect("Page B");
  ExpectCursorRow(1);
  Key(keys::kEsc);
  Expect("Page A");
  ExpectCursorRow(2);
  EXPECT_FALSE(HasHistory());
  Key(keys::kEsc);
  ExpectEnd();
}

TEST_F(HxnavSession, CtrlXEndsTheSessionFromAnyPage) {
  Open(2);
  Expect("Page B");
  Open(1);
  Expect("Page C");
  Key(kCtrlX);
  ExpectEnd();
  EXPECT_FALSE(HasHistory());
}

TEST_F(HxnavSession, ProgramOutputWaitsForAKeyWhateverItsStatus) {
  Open(3);
  Expect("said-by-say");
  Expect("Press a key to go back");
  EXPECT_EQ(pty.Screen().find("Page A"), std::string::npos) << pty.Screen();
  Key("x");
  Expect("Page A");
  ExpectCursorRow(3);
  Key(keys::kEsc);
  ExpectEnd();
}

TEST_F(HxnavSession, CtrlCInAProgramEndsOnlyThatProgram) {
  Open(6);
  ASSERT_TRUE(pty.WaitUntil([&] { return box.Exists("sleeping"); })) << pty.Screen();
  Key("\x03");
  // The terminal echoes the Ctrl+C: that is output, which waits for a key.
  pty.WaitUntil([&] {
    return pty.Output().find("Page A", opened_at_) != std::string::npos ||
           pty.Screen().find(kPressKey) != std::string::npos;
  });
  if (pty.Screen().find(kPressKey) != std::string::npos) Key("x");
  ExpectDrawnAgain("Page A");
  ExpectCursorRow(6);
  EXPECT_TRUE(pty.Running());
  Key(keys::kEsc);
  ExpectEnd();
}

TEST_F(HxnavSession, SilentProgramGoesStraightBack) {
  Open(4);
  ExpectDrawnAgain("Page A");
  ExpectCursorRow(4);
  EXPECT_EQ(pty.Output().find("Press a key"), std::string::npos);
  Key(keys::kEsc);
  ExpectEnd();
}

// A viewer that is one link of a chain, or one whose configuration says
// loop=off, runs once: ESC after a link ends it and leaves the record.
TEST_F(HxnavSession, SingleRunWithLoopOffOrInsideAChain) {
  const struct {
    const char* name;
    std::string config;
    std::vector<std::string> env;
  } cases[] = {
      {"loop=off", "loop=off\r\n", {"HXSESSION"}},
      {"LOOP=OFF", "LOOP=OFF\r\n", {"HXSESSION"}},
      {"in a chain", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Config(c.config);
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"A.HPT"}, c.env));
    OpenBFromA(session);
    session.Send(keys::kEsc);
    int status = -1;
    ASSERT_TRUE(session.WaitExit(5000, &status)) << session.Screen();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(HasHistory());
    box.WriteFile("hxnav.in@", "");
  }
}

// Sessions started on their own: an older history, a shell around hxnav, a
// terminal that answers no query.
class HxnavSessionStart : public HxnavSession {
 protected:
  void SetUp() override { WriteFiles(); }
  static constexpr char kTenRecord[] = "C:\\ten.hpt 0 3\r\n";
  void WriteOlderHistory() {
    box.WriteFile("ten.hpt", "Page ten\r\n1\r\n2\r\n3\r\n");
    box.WriteFile("hxnav.in@", kTenRecord);
  }
};

// Records from before the session belong to a later start without words:
// ESC on the session's first page ends it and leaves them.
TEST_F(HxnavSessionStart, OlderRecordsStayForALaterStart) {
  WriteOlderHistory();
  Start({"A.HPT"});
  Open(2);
  Expect("Page B");
  Key(keys::kEsc);
  Expect("Page A");
  ExpectCursorRow(2);
  Key(keys::kEsc);
  ExpectEnd();
  EXPECT_EQ(box.ReadFile("hxnav.in@"), kTenRecord);

  PtySession later(25, 80);
  ASSERT_TRUE(StartIn(later, {}, {"HXSESSION"}));
  EXPECT_TRUE(later.WaitForText("Page ten")) << later.Screen();
  EXPECT_TRUE(later.WaitForCursor(3)) << later.Screen();
  later.Send(keys::kEsc);
  int status = -1;
  EXPECT_TRUE(later.WaitExit(5000, &status)) << later.Screen();
  EXPECT_FALSE(HasHistory());
}

// A page that is not there and is not created ends the run at once; its
// message stays on the terminal's main screen, and the older history stays.
TEST_F(HxnavSessionStart, MissingPageNotCreatedEndsWithItsMessageShown) {
  const struct {
    const char* name;
    std::vector<std::string> env;
  } cases[] = {{"holding the session", {"HXSESSION"}}, {"a single run", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteOlderHistory();
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"nothere.hpt"}, c.env));
    ASSERT_TRUE(session.WaitForText("-C:\\nothere.hpt- is not found. Create?  Yes or No:"))
        << session.Screen();
    session.Send("n");
    int status = -1;
    ASSERT_TRUE(session.WaitExit(5000, &status)) << session.Screen();
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(session.AlternateScreen());
    EXPECT_NE(session.Screen().find("-C:\\nothere.hpt- is not found. Create?  Yes or No:"),
              std::string::npos)
        << session.Screen();
    EXPECT_EQ(session.Screen().find("Page ten"), std::string::npos) << session.Screen();
    EXPECT_EQ(box.ReadFile("hxnav.in@"), kTenRecord);
  }
}

// A page of more lines than 24 × 32768: the record of a cursor line that far
// down reads back, and the pop takes it and nothing else.
TEST_F(HxnavSessionStart, RecordOfALineFarDownABigPageReadsBack) {
  Config("pagelimit=0\r\n");
  constexpr int kLine = 786433;  // page 32768, row 1 in records of 24 lines
  std::string page;
  for (int i = 0; i < kLine + 10; ++i) page += i == kLine ? "<B.HPT>\r\n" : "x\r\n";
  box.WriteFile("BIG.HPT", page);
  box.WriteFile("hxnav.in@", "C:\\A.HPT 0 2\r\n");
  PtySession first(25, 80);
  ASSERT_TRUE(StartIn(first, {"BIG.HPT", "-\\" + std::to_string(kLine)}));
  ASSERT_TRUE(first.WaitForCursorLine("<B.HPT>", 20000)) << first.Screen();
  first.Send(keys::kEnter);
  ASSERT_TRUE(first.WaitForText("Page B")) << first.Screen();
  first.Send(keys::kEsc);
  ASSERT_TRUE(first.WaitExit(5000)) << first.Screen();
  EXPECT_EQ(box.ReadFile("hxnav.in@"), "C:\\A.HPT 0 2\r\nC:\\BIG.HPT 32768 1\r\n");

  PtySession later(25, 80);
  ASSERT_TRUE(StartIn(later, {}));
  EXPECT_TRUE(later.WaitForCursorLine("<B.HPT>", 20000)) << later.Screen();
  later.Send(keys::kEsc);
  EXPECT_TRUE(later.WaitExit(5000)) << later.Screen();
  EXPECT_EQ(box.ReadFile("hxnav.in@"), "C:\\A.HPT 0 2\r\n");
}

// What an internal command printed stays on the terminal's main screen once
// the viewer has ended.
TEST_F(HxnavSessionStart, InternalCommandOutputStaysOnTheMainScreen) {
  Start({"A.HPT"});
  Key("d");
  Expect("?>");
  Key("echo printed-by-echo\r");
  Expect("------ Hit any key ! ------");
  Key("x");
  ExpectDrawnAgain("Page A");
  Key(keys::kEsc);
  ExpectEnd();
  EXPECT_FALSE(pty.AlternateScreen());
  EXPECT_NE(pty.Screen().find("printed-by-echo"), std::string::npos) << pty.Screen();
}

// A program that does not start leaves no record: the viewer goes on where
// it is, and one ESC on the first page ends the session.
TEST_F(HxnavSessionStart, AFailedStartLeavesNoRecord) {
  WriteOlderHistory();
  Start({"A.HPT"});
  Open(5);
  Expect("Can't execute nosuchprog");
  EXPECT_EQ(box.ReadFile("hxnav.in@"), kTenRecord);
  Key("x");
  ExpectDrawnAgain("Page A");
  Key(keys::kEsc);
  ExpectEnd();
  EXPECT_EQ(box.ReadFile("hxnav.in@"), kTenRecord);
}

// What a program wrote waits for a key with no stray character before the
// question, and the shell's prompt begins a line of its own after the end.
TEST_F(HxnavSessionStart, ProgramOutputThenTheShellsPromptOnALineOfItsOwn) {
  StartFromShell("", {"A.HPT"});
  Expect("Page A");
  Open(3);
  Expect(kPressKey);
  EXPECT_EQ(pty.Screen().find("\xEF\xBF\xBD"), std::string::npos) << pty.Screen();
  Key("x");
  ExpectDrawnAgain("Page A");
  Key(keys::kEsc);
  Expect("PROMPT-HERE");
  bool own_line = false;
  for (int row = 0; row < 25; ++row) own_line = own_line || pty.Row(row) == "PROMPT-HERE";
  EXPECT_TRUE(own_line) << pty.Screen();
}

// A session begun after a program left the cursor inside a line (hxfk's
// progress dots, say): the shell's prompt still begins a line of its own.
TEST_F(HxnavSessionStart, PromptOnALineOfItsOwnAfterAStartInsideALine) {
  StartFromShell("printf 'dots..'; ", {"A.HPT"});
  Expect("Page A");
  Key(keys::kEsc);
  Expect("PROMPT-HERE");
  bool own_line = false;
  for (int row = 0; row < 25; ++row) own_line = own_line || pty.Row(row) == "PROMPT-HERE";
  EXPECT_TRUE(own_line) << pty.Screen();
  EXPECT_NE(pty.Screen().find("dots.."), std::string::npos) << pty.Screen();
}

// A program that writes nothing leaves the cursor where the shell left it
// before the session began: the viewer comes straight back.
TEST_F(HxnavSessionStart, SilentProgramAfterTheShellWroteGoesStraightBack) {
  StartFromShell("printf 'one\\ntwo\\nthree\\n'; ", {"A.HPT"});
  Expect("Page A");
  Open(4);
  ExpectDrawnAgain("Page A");
  ExpectCursorRow(4);
  EXPECT_EQ(pty.Output().find(kPressKey), std::string::npos);
  Key(keys::kEsc);
  Expect("PROMPT-HERE");
}

// The first page of a folder: "y" to the question runs the editor, and the
// page it wrote shows at once. The answered question is gone from the main
// screen, so it counts as no program output to wait for.
TEST_F(HxnavSessionStart, PageCreatedAtTheQuestionShowsAtOnce) {
  WriteProgram("mkpage", "printf 'My notes\\r\\n' > \"$1\"");
  Config("editor=mkpage\r\n");
  StartFromShell("printf 'one\\n'; ", {});
  Expect("-C:\\start.hpt- is not found. Create?  Yes or No:");
  Key("y");
  Expect("My notes");
  EXPECT_EQ(pty.Output().find(kPressKey), std::string::npos) << pty.Screen();
  Key(keys::kEsc);
  Expect("PROMPT-HERE");
  EXPECT_EQ(pty.Screen().find("is not found"), std::string::npos) << pty.Screen();
  EXPECT_NE(pty.Screen().find("one"), std::string::npos) << pty.Screen();
}

// Programs of the tool set that ended waiting for a key of their own, or
// after their own viewer: one key was enough, the session goes straight
// back to the page.
TEST_F(HxnavSessionStart, ProgramThatWaitedItselfGoesStraightBack) {
  box.WriteFile("A.HPT",
                "Page A\r\n<hxfk zzzz>\r\n<hxcut B.HPT /W0>\r\n<hxtl nothere.hpt out.hpt>\r\n"
                "<hxplus B.HPT>\r\n<hxtl B.HPT tree.hpt>\r\n");
  box.WriteFile("hxtree.hpt", "<B.HPT>\r\n");
  const struct {
    const char* name;
    int row;
    std::vector<std::pair<std::string, std::string>> steps;  // what shows, then the key
  } cases[] = {
      {"hxfk finds nothing", 1, {{"Yes or No ?:", "y"}, {"-----Hit any key :", "x"}}},
      {"hxcut refuses a width", 2, {{"Hit any key!:", "x"}}},
      {"hxtl cannot walk", 3, {{"Error end. Hit any key!", "x"}}},
      {"hxplus cancelled", 4, {{"does not exist", "n"}, {"Hit any key -----", "x"}}},
      {"hxtl after its viewer", 5, {{"Page B", std::string(keys::kEsc)}}},
  };
  Start({"A.HPT"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.row);
    for (const auto& [shows, key] : c.steps) {
      Expect(shows);
      Key(key);
    }
    ExpectDrawnAgain("Page A");
    ExpectCursorRow(c.row);
    EXPECT_EQ(pty.Output().find(kPressKey, opened_at_), std::string::npos) << pty.Screen();
  }
  Key(keys::kEsc);
  ExpectEnd();
}

// What a program of the tool set writes after its last key still waits.
TEST_F(HxnavSessionStart, OwnProgramsOutputAfterItsLastKeyWaits) {
  box.WriteFile("A.HPT", "Page A\r\n<hxcut B.HPT /W40>\r\n");
  Start({"A.HPT"});
  Open(1);
  Expect("Yes or No ?:");
  Key("y");
  Expect("Done!:");
  Expect(kPressKey);
  Key("x");
  ExpectDrawnAgain("Page A");
  Key(keys::kEsc);
  ExpectEnd();
}

// The memo store's default moves the page stored: the session goes back to
// the page before it, or ends when it was the first, and never offers to
// create the page just moved.
TEST_F(HxnavSessionStart, PageStoredAwayIsNotComeBackTo) {
  const struct {
    const char* name;
    bool from_a;
  } cases[] = {{"reached from page A", true}, {"the session's first page", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFiles();
    // A fresh memo box: a store within the same second would meet the last copy.
    std::filesystem::remove_all(box.Path("memo"));
    box.WriteFile("memo/memo.hpt", "Memo index\r\n");
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {c.from_a ? "A.HPT" : "B.HPT"}, {"HXSESSION"}));
    if (c.from_a) OpenBFromA(session);
    ASSERT_TRUE(session.WaitForText("Page B")) << session.Screen();
    session.Send("p");
    ASSERT_TRUE(session.WaitForText("File top")) << session.Screen();
    session.Send("\r");  // the default: the page goes once stored
    ASSERT_TRUE(session.WaitForText("=:")) << session.Screen();
    const size_t stored_at = session.Output().size();
    session.Send("\r");
    if (c.from_a) {
      EXPECT_TRUE(session.WaitUntil([&] {
        return session.Output().find("Page A", stored_at) != std::string::npos;
      })) << session.Screen();
      EXPECT_TRUE(session.WaitForCursor(2)) << session.Screen();
      session.Send(keys::kEsc);
    }
    int status = -1;
    EXPECT_TRUE(session.WaitExit(5000, &status)) << session.Screen();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(session.Output().find("Create?", stored_at), std::string::npos) << session.Screen();
    EXPECT_FALSE(box.Exists("B.HPT"));
    EXPECT_NE(box.ReadFile("memo/memo.hpt").find("C:\\B.HPT"), std::string::npos);
    EXPECT_FALSE(HasHistory());
  }
}

// A terminal that never tells where its cursor is gets asked once: no wait
// for a key after a program, and what the program wrote is on the main
// screen when the session ends.
TEST_F(HxnavSessionStart, TerminalThatDoesNotAnswerIsAskedOnce) {
  pty.AnswerNoQueries();
  Start({"A.HPT"});
  Open(3);
  ExpectDrawnAgain("Page A");
  Open(4);
  ExpectDrawnAgain("Page A");
  Key(keys::kEsc);
  ExpectEnd();
  EXPECT_EQ(pty.Output().find(kPressKey), std::string::npos);
  size_t asked = 0;
  for (size_t at = pty.Output().find("\x1b[6n"); at != std::string::npos;
       at = pty.Output().find("\x1b[6n", at + 1))
    ++asked;
  EXPECT_EQ(asked, 1u);
  EXPECT_NE(pty.Screen().find("said-by-say"), std::string::npos) << pty.Screen();
}

// HXSESSION left over from a session that has ended may name another
// process's file by the same /proc name: a program of the tool set never
// writes into a file that is not a session's report.
TEST(SessionReport, AStaleNameNeverWritesIntoAnotherFile) {
  Sandbox box;
  const std::string kept = "0123456789abcdef";
  box.WriteFile("other.txt", kept);
  const int fd = open(box.Path("other.txt").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string name = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(fd);
  const RunResult run =
      RunProgram(Program("hxtree"), {}, box.Env({"HXSESSION=" + name}), box.root());
  close(fd);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(box.ReadFile("other.txt"), kept);
}

}  // namespace
}  // namespace hx::test
