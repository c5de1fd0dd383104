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
  /// Puts the cursor on row `row` of the first screen page and opens its button.
  void Open(int row) {
    Key("<");
    for (int i = 0; i < row; ++i) Key(keys::kDown);
    Key(keys::kEnter);
  }
  void ExpectEnd() {
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
    EXPECT_EQ(status, 0);
  }
  bool HasHistory() { return box.Exists("hxnav.in@"); }
};

TEST_F(HxnavSession, EscGoesBackPageByPageAndEndsOnTheFirst) {
  Open(2);
  Expect("Page B");
  Open(1);
  Expect("Page C");
  Key(keys::kEsc);
  Expect("Page B");
  EXPECT_EQ(pty.CursorRow(), 1) << pty.Screen();
  Key(keys::kEsc);
  Expect("Page A");
  EXPECT_EQ(pty.CursorRow(), 2) << pty.Screen();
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
  EXPECT_EQ(pty.CursorRow(), 3) << pty.Screen();
  Key(keys::kEsc);
  ExpectEnd();
}

TEST_F(HxnavSession, SilentProgramGoesStraightBack) {
  Open(4);
  Expect("Page A");
  EXPECT_EQ(pty.CursorRow(), 4) << pty.Screen();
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
    session.WaitQuiet();
    session.Send("<");
    session.Send(keys::kDown);
    session.Send(keys::kDown);
    session.WaitQuiet();
    session.Send(keys::kEnter);
    ASSERT_TRUE(session.WaitForText("Page B")) << session.Screen();
    session.WaitQuiet();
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
