// hxnav started by the user (HXSESSION unset) holds the session: ESC on a
// page reached by a link goes back to the page before, ESC on the first page
// or Ctrl+X ends it, and a program's output stays until a key is pressed.
#include <sys/stat.h>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

constexpr std::string_view kCtrlX = "\x18";

class HxnavSession : public HxnavTest {
 protected:
  void SetUp() override {
    box.WriteFile("B.HPT", "Page B\r\n<C.HPT>\r\n");
    box.WriteFile("C.HPT", "Page C\r\n");
    WriteProgram("say", "echo said-by-say; exit 3");
    WriteProgram("quiet", "exit 0");
    Start({"A.HPT"});
  }
  void Start(const std::vector<std::string>& args) {
    box.WriteFile("A.HPT", "Page A\r\nsome text\r\n<B.HPT>\r\n<say>\r\n<quiet>\r\n");
    HxnavTest::Start(args, {"HXSESSION"});
    Expect("Page A");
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
    EXPECT_TRUE(pty.WaitUntil(
        [&] { return pty.Output().find(text, opened_at_) != std::string::npos; }))
        << pty.Screen();
    Expect(text);
  }
  void ExpectCursorRow(int row) { EXPECT_TRUE(pty.WaitForCursor(row)) << pty.Screen(); }
  void ExpectEnd() {
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
    EXPECT_EQ(status, 0);
  }
  bool HasHistory() { return box.Exists("hxnav.in@"); }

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
    ASSERT_TRUE(session.WaitForText("Page A")) << session.Screen();
    session.Send(keys::kDown);
    session.Send(keys::kDown);
    ASSERT_TRUE(session.WaitForCursor(2)) << session.Screen();
    session.Send(keys::kEnter);
    ASSERT_TRUE(session.WaitForText("Page B")) << session.Screen();
    session.Send(keys::kEsc);
    int status = -1;
    ASSERT_TRUE(session.WaitExit(5000, &status)) << session.Screen();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(HasHistory());
    box.WriteFile("hxnav.in@", "");
  }
}

}  // namespace
}  // namespace hx::test
