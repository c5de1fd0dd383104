// The console layer through a real pseudo-terminal: key codes, screen text,
// line editing and the terminal modes given back.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Tests on a pseudo-terminal start this helper, type bytes into it and wait for the text it
// prints, so that each wait also holds back the next step until the program has got there. The
// first argument picks what is tried: keys, chars, release, write or line. Rows for keys and
// characters carry a running number, so an earlier row with the same code cannot satisfy a later
// wait.
std::string KeyEcho() { return TestBinDir() + "/keyecho"; }

// keyecho in its key mode: every key typed is checked against the row it shows.
class KeyEchoTest : public testing::Test {
 protected:
  // The argument 27 is the stop code, so ESC ends the run. A failed ASSERT in here leaves only
  // this method; the calling test goes on.
  void Start(const std::vector<std::string>& extra_env = {}) {
    ASSERT_TRUE(
        session_.Start(KeyEcho(), {"keys", "27"}, sandbox_.Env(extra_env), sandbox_.root()));
    ASSERT_TRUE(session_.WaitForText("key ready")) << session_.Screen();
  }

  // Types `bytes` and expects the next key code shown to be `code`.
  void ExpectKey(std::string_view bytes, int code, bool shift = false) {
    session_.Send(bytes);
    // The full stop closes the number: waiting for "key 1 is 3." is not met by "key 1 is 30.". It
    // also tells shift apart, as "key 1 is 30 shift." does not contain "key 1 is 30.".
    const std::string row = "key " + std::to_string(++count_) + " is " + std::to_string(code) +
                            (shift ? " shift." : ".");
    EXPECT_TRUE(session_.WaitForText(row)) << "expected " << row << "\n" << session_.Screen();
  }

  Sandbox sandbox_;
  PtySession session_;
  // Rows expected so far; keyecho counts from 1. Input that gives one code too many or too few
  // puts the two counts out of step, and the next expectations fail.
  int count_ = 0;
};

// The bytes may hold more than the one key: a leading part that must give nothing, then the key
// whose code is expected.
struct KeyCase {
  const char* name;
  std::string bytes;
  int code;
};

// The whole table is typed into one run, so bytes left over from one row would spoil the next.
// Full-width Ｙ and ん both give 121, the code of "y", and full-width ｎ gives 110, "n", while
// full-width Ｍ gives 0.
TEST_F(KeyEchoTest, KeysGiveTheCodesOfTheKeyTable) {
  Start();
  const KeyCase cases[] = {
      {"Left", std::string(keys::kLeft), 29},
      {"Right", std::string(keys::kRight), 28},
      {"Up", std::string(keys::kUp), 30},
      {"Down", std::string(keys::kDown), 31},
      {"Del", std::string(keys::kDel), 127},
      {"F1", std::string(keys::kF1), -2},
      {"F1 of the Linux console", "\x1b[[A", -2},
      {"Home", std::string(keys::kHome), 111},
      {"Home as CSI 1 ~", "\x1b[1~", 111},
      {"Home as SS3", "\x1bOH", 111},
      {"Home as CSI 7 ~", "\x1b[7~", 111},
      {"F2", std::string(keys::kF2), 0},
      {"PgUp", std::string(keys::kPgUp), 0},
      {"PgDn", std::string(keys::kPgDn), 0},
      {"End", std::string(keys::kEnd), 0},
      {"Ctrl+X", "\x18", 24},
      {"Enter", std::string(keys::kEnter), 13},
      {"Backspace", std::string(keys::kBackspace), 8},
      {"Tab", std::string(keys::kTab), 9},
      {"Ctrl+C is a key, no signal", "\x03", 3},
      {"Ctrl+Z is a key, no signal", "\x1a", 26},
      {"Ctrl+S is a key, no flow control", "\x13", 19},
      {"Ctrl+Q", "\x11", 17},
      {"full-width Y", "Ｙ", 121},
      {"full-width M", "Ｍ", 0},
      {"hiragana n", "ん", 121},
      {"full-width small n", "ｎ", 110},
      {"an unknown sequence is swallowed", "\x1b[99~z", 'z'},
      {"a character CP932 cannot hold is dropped", "\xF0\x9F\x98\x80q", 'q'},
      {"Alt+x is an extended key, not ESC", "\x1bx", 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectKey(c.bytes, c.code);
  }
  // ESC has to come last: its code is the stop code, after which keyecho ends with status 0.
  ExpectKey(keys::kEsc, 27);
  EXPECT_TRUE(session_.WaitForText("key done"));
  int status = -1;
  ASSERT_TRUE(session_.WaitExit(5000, &status));
  EXPECT_EQ(status, 0);
}

// All bytes arrive in one go, so the decoder has to find the borders itself: two escape sequences,
// a plain letter, a three-byte UTF-8 character and CR must give five rows.
TEST_F(KeyEchoTest, KeysTypedTogetherAreDecodedOneByOne) {
  Start();
  session_.Send(std::string(keys::kUp) + "a" + std::string(keys::kDel) + "Ｙ\r");
  for (int code : {30, int{'a'}, 127, 121, 13}) {
    const std::string row = "key " + std::to_string(++count_) + " is " + std::to_string(code) + ".";
    EXPECT_TRUE(session_.WaitForText(row)) << row << "\n" << session_.Screen();
  }
}

// In the first case "~" ends the sequence and only "z" gives a code. In the second, 0x18 breaks
// off a sequence of 128000 + 1 + 128000 parameter bytes and still counts as a key, 24.
TEST_F(KeyEchoTest, AnEndlessSequenceIsDroppedWholeAndKeysComeAfterIt) {
  Start();
  const std::string parameters(128000, '1');
  const KeyCase cases[] = {
      {"ended by its final byte", "\x1b[" + parameters + "~z", 'z'},
      {"ended by a control byte, which is a key", "\x1b[" + parameters + ";" + parameters + "\x18",
       24},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    session_.Send(c.bytes);
    const std::string row =
        "key " + std::to_string(++count_) + " is " + std::to_string(c.code) + ".";
    // The wait has a limit of its own because the row appears only after the whole sequence has
    // gone through the terminal.
    EXPECT_TRUE(session_.WaitForText(row, 60000)) << row << "\n" << session_.Screen();
  }
  // Still answering: the next key is the next key.
  ExpectKey("q", 'q');
}

// A lone 0x1B is also the first byte of every arrow sequence, so it can be taken for ESC only when
// nothing follows in time. ESCDELAY, known from ncurses, sets that time in milliseconds.
TEST_F(KeyEchoTest, EscAloneArrivesWithoutAnotherKey) {
  Start({"ESCDELAY=100"});
  ExpectKey("x", 'x');
  ExpectKey(keys::kEsc, 27);
}

// Shifted and plain arrows share a code, so only the flag tells them apart. The plain key after
// each shifted one shows that the flag does not stick.
TEST_F(KeyEchoTest, ShiftWithAnArrowSetsTheShiftTest) {
  Start();
  ExpectKey(keys::kShiftUp, 30, true);
  ExpectKey(keys::kUp, 30, false);
  ExpectKey(keys::kShiftDown, 31, true);
  ExpectKey("a", 'a', false);
}

// The page is one row less than the terminal, 25 rows giving 24, but at least 1: a terminal of one
// row gives 1, not 0.
TEST(ConsoleKeys, PageSizeFollowsTheTerminalRows) {
  const struct {
    int rows;
    const char* shown;
  } cases[] = {{25, "key ready, page 24"},
               {40, "key ready, page 39"},
               {24, "key ready, page 23"},
               {10, "key ready, page 9"},
               {1, "key ready, page 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    Sandbox sandbox;
    PtySession session(c.rows, 80);
    ASSERT_TRUE(session.Start(KeyEcho(), {"keys"}, sandbox.Env(), sandbox.root()));
    EXPECT_TRUE(session.WaitForText(c.shown)) << session.Screen();
  }
}

// One key can take two reads here: an extended key gives 0 and then its scan code, a double-byte
// character gives its two bytes in turn. Up and "あ" thus fill rows 1 to 4, and "b" is row 5.
TEST(ConsoleKeys, CharReadGivesZeroThenTheScanCode) {
  Sandbox sandbox;
  PtySession session;
  ASSERT_TRUE(session.Start(KeyEcho(), {"chars", "27"}, sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(session.WaitForText("char ready"));
  // Up: 0 and 0x48; "あ": 0x82 0xA0; "b" echoed; ESC.
  session.Send(std::string(keys::kUp) + "あb");
  int count = 0;
  for (int code : {0, 0x48, 0x82, 0xA0, int{'b'}}) {
    const std::string row = "char " + std::to_string(++count) + " is " + std::to_string(code);
    EXPECT_TRUE(session.WaitForText(row)) << row << "\n" << session.Screen();
  }
  // A printable character is echoed where the cursor was: after the last row.
  EXPECT_NE(session.Screen().find("char 4 is 160.b"), std::string::npos) << session.Screen();
}

// While the command runs, the terminal must have its earlier modes; afterwards Ctrl+C must arrive
// as code 3. That needs raw mode again, since in the usual modes the terminal turns it into
// SIGINT.
TEST(ConsoleRelease, TheNextKeyReadTakesRawModeAgain) {
  Sandbox sandbox;
  PtySession session;
  // The outer shell saves the modes in a and, by closing and reopening the single quotes, pastes
  // their value into the command given to keyecho. That command reads the modes afresh into b and
  // prints RELEASED-SAME only when they agree.
  const std::string script =
      "a=$(stty -g); '" + KeyEcho() +
      "' release 'b=$(stty -g); [ \"$b\" = \"'\"$a\"'\" ] && echo RELEASED-SAME'";
  ASSERT_TRUE(session.Start("/bin/sh", {"-c", script}, sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(session.WaitForText("release ready"));
  session.Send("x");
  ASSERT_TRUE(session.WaitForText("again ready")) << session.Screen();
  EXPECT_NE(session.Screen().find("RELEASED-SAME"), std::string::npos) << session.Screen();
  session.Send("\x03");  // a key again, no signal
  EXPECT_TRUE(session.WaitForText("key is 3.")) << session.Screen();
}

TEST(ConsoleKeys, WithoutATerminalKeyReadsGiveEsc) {
  Sandbox sandbox;
  // setsid leaves the program without a controlling terminal: /dev/tty fails.
  const RunResult result =
      RunProgram("/usr/bin/setsid", {"-w", KeyEcho(), "keys", "27"}, sandbox.Env(), sandbox.root());
  // This is keyecho's own status, because setsid -w waits for the program and passes its status
  // on.
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("key 1 is 27."), std::string::npos) << result.out;
  // Screen control is kept out of redirected output.
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
}

// Every read gives 27, so a caller waiting for another key would loop. After some ESC rows the
// program has to give up with a message and status 1.
TEST(ConsoleKeys, WithoutATerminalEndlessKeyReadsEnd) {
  Sandbox sandbox;
  // Stop code 1 never comes: the reads must not go on for ever.
  const RunResult result =
      RunProgram("/usr/bin/setsid", {"-w", KeyEcho(), "keys", "1"}, sandbox.Env(), sandbox.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("no terminal to read keys from"), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("is 27."), std::string::npos);
}

// keyecho writing bytes given in hex at row 1.
class ScreenTextTest : public testing::Test {
 protected:
  void Write(const std::string& hex) {
    ASSERT_TRUE(session_.Start(KeyEcho(), {"write", hex}, sandbox_.Env(), sandbox_.root()));
    // "[end]" follows the written bytes, so seeing it means they are all on the screen.
    ASSERT_TRUE(session_.WaitForText("[end]")) << session_.Screen();
  }
  Sandbox sandbox_;
  PtySession session_;
};

TEST_F(ScreenTextTest, DoubleByteTextKeepsItsColumns) {
  // 漢 字 ｱ 表 ○ ─ x: 2 + 2 + 1 + 2 + 2 + 2 + 1 columns.
  Write("8abf8e9ab1955c819b849f78");
  EXPECT_EQ(session_.Row(1), "漢字ｱ表○ ─ x[end]");
  // A wide character has its text in the first cell and nothing in the second, as 漢 in 0 and 1. ○
  // and ─ take one cell here and are padded with a blank, so that "x" still lands in column
  // 2+2+1+2+2+2 = 11.
  const struct {
    int col;
    const char* text;
  } cells[] = {{0, "漢"}, {1, ""},  {2, "字"}, {4, "ｱ"},  {5, "表"}, {6, ""},
               {7, "○"},  {8, " "}, {9, "─"},  {10, " "}, {11, "x"}, {12, "["}};
  for (const auto& cell : cells) {
    EXPECT_EQ(session_.Cell(1, cell.col), cell.text) << "column " << cell.col;
  }
}

TEST_F(ScreenTextTest, ControlBytesShowAsStandIns) {
  // "a", ESC "[2J" "b", CR "c": neither clears the screen nor goes back.
  Write("611b5b324a620d63");
  EXPECT_EQ(session_.Row(0), "write ready");
  // The literal is split before "c" because a hex escape takes in every hex digit that follows;
  // "\xBDc" would be a single escape.
  EXPECT_EQ(session_.Row(1),
            "a\xEF\xBF\xBD[2Jb\xEF\xBF\xBD"
            "c[end]");
  EXPECT_EQ(session_.Cell(1, 1), "\xEF\xBF\xBD");
  EXPECT_EQ(session_.Cell(1, 2), "[");
}

// Unlike ESC and CR, the byte 0x0A keeps its effect, and it goes back to column 0 as well as down.
TEST_F(ScreenTextTest, LineEndStartsTheNextRowAtColumnZero) {
  Write("61620a63");
  EXPECT_EQ(session_.Row(1), "ab");
  EXPECT_EQ(session_.Row(2), "c[end]");
}

struct LineCase {
  const char* name;
  // Counted in CP932 bytes, not characters: with 3, "あ" takes two, "い" no longer fits, "a" takes
  // the last one and "b" is refused.
  std::string max_bytes;
  std::string typed;
  std::string shown;  // the line as the editor shows it before Enter
  int cursor;         // the cursor's column in the shown line
  std::string bytes;  // what ConsoleReadLine returned, in hex
};

// Editing steps over whole characters: after "あいう" and Left the cursor is before "う", and
// Backspace removes both bytes of "い", leaving the cursor in column 2. An escape is taken whole or
// not at all: "&#x1F600;" has 9 bytes, so after "a" it fits a limit of 20 but not one of 8.
TEST(ConsoleReadLine, EditsOverWholeDoubleByteCharacters) {
  const std::string left(keys::kLeft), right(keys::kRight), home(keys::kHome), end(keys::kEnd),
      del(keys::kDel), bs(keys::kBackspace);
  const LineCase cases[] = {
      {"backspace after left", "20", "あいう" + left + bs, "あう", 2, "82 a0 82 a4"},
      {"insert at home", "20", "あい" + home + "x", "xあい", 1, "78 82 a0 82 a2"},
      {"del at home", "20", "あい" + home + del, "い", 0, "82 a2"},
      {"right and end", "20", "あい" + home + right + "b" + end + "c", "あbいc", 6,
       "82 a0 62 82 a2 63"},
      {"backspace and del at the ends do nothing", "20", bs + "a" + del, "a", 1, "61"},
      {"too long is refused", "3", "あいab", "あa", 3, "82 a0 61"},
      {"a double-byte character that does not fit", "2", "aあ", "a", 1, "61"},
      {"a character CP932 cannot hold is its escape", "20",
       "a\xF0\x9F\x98\x80"
       "b",
       "a&#x1F600;b", 11, "61 26 23 78 31 46 36 30 30 3b 62"},
      {"an escape too long for the line is refused", "8",
       "a\xF0\x9F\x98\x80"
       "b",
       "ab", 2, "61 62"},
      {"control keys are not text", "20",
       "a\x01\x18"
       "b",
       "ab", 2, "61 62"},
      {"esc clears the line", "20", "あb\x1b", "", 0, ""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox sandbox;
    PtySession session;
    ASSERT_TRUE(session.Start(KeyEcho(), {"line", c.max_bytes}, sandbox.Env(), sandbox.root()));
    ASSERT_TRUE(session.WaitForText("line>"));
    session.Send(c.typed);
    const std::string shown = c.shown.empty() ? "line>" : "line> " + c.shown;
    // Text and cursor are awaited together, as the row may be right before the cursor has reached
    // its place. A timeout is not reported here; the two checks below show which of them is wrong.
    // The 6 is the width of "line> ".
    session.WaitUntil(
        [&] { return session.Row(0) == shown && session.CursorCol() == 6 + c.cursor; });
    // Rows come with their trailing blanks cut.
    EXPECT_EQ(session.Row(0), c.shown.empty() ? "line>" : "line> " + c.shown);
    EXPECT_EQ(session.CursorCol(), 6 + c.cursor);
    session.Send(keys::kEnter);
    const std::string result = c.bytes.empty() ? "line:" : "line: " + c.bytes;
    EXPECT_TRUE(session.WaitForText(result)) << session.Screen();
    int status = -1;
    ASSERT_TRUE(session.WaitExit(5000, &status));
    EXPECT_EQ(status, 0);
  }
}

// With the extra argument "esc" the key ends the read without a line, is shown as 1b and gives
// status 1. Without it, as in the table above, ESC just empties the line.
TEST(ConsoleReadLine, EscCancelsWhenAsked) {
  Sandbox sandbox;
  PtySession session;
  ASSERT_TRUE(session.Start(KeyEcho(), {"line", "20", "esc"}, sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(session.WaitForText("line>"));
  session.Send("ab");
  ASSERT_TRUE(session.WaitForText("line> ab"));
  session.Send(keys::kEsc);
  EXPECT_TRUE(session.WaitForText("no line: 1b")) << session.Screen();
  int status = -1;
  ASSERT_TRUE(session.WaitExit(5000, &status));
  EXPECT_EQ(status, 1);
}

// The result may hold neither the CR LF nor anything of the second line; the line end in the
// expected text proves that nothing follows き.
TEST(ConsoleReadLine, ReadsStandardInputWhenItIsNoTerminal) {
  Sandbox sandbox;
  const RunResult result =
      RunProgram(KeyEcho(), {"line", "5"}, sandbox.Env(), sandbox.root(), "かきく\r\nnext\n");
  EXPECT_EQ(result.status, 0);
  // Cut at 5 bytes without splitting く: かき.
  EXPECT_NE(result.out.find("line: 82 a9 82 ab\n"), std::string::npos) << result.out;
}

// The terminal modes before and after keyecho, compared by the shell around it.
constexpr const char* kCompareModes =
    "a=$(stty -g); %s; b=$(stty -g); "
    "if [ \"$a\" = \"$b\" ]; then echo MODES-SAME; else echo MODES-DIFFER; fi; sleep 1";

// The modes are read before and after the inserted command, so the verdict covers its whole run,
// and the final sleep leaves time to look at the screen. The template must contain "%s": without
// it find gives npos and replace throws.
std::string ShellScript(const std::string& middle) {
  std::string script = kCompareModes;
  script.replace(script.find("%s"), 2, middle);
  return script;
}

TEST(ConsoleRelease, ModesAndCursorComeBackAfterExit) {
  Sandbox sandbox;
  PtySession session;
  ASSERT_TRUE(session.Start("/bin/sh", {"-c", ShellScript("'" + KeyEcho() + "' keys 27")},
                            sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(session.WaitForText("key ready"));
  EXPECT_FALSE(session.CursorVisible());
  session.Send("\x03");  // no signal in raw mode
  ASSERT_TRUE(session.WaitForText("key 1 is 3."));
  session.Send(keys::kEsc);
  // Waiting for the common start of both verdicts lets a failure show at once instead of running
  // into the time limit.
  ASSERT_TRUE(session.WaitForText("MODES-")) << session.Screen();
  EXPECT_NE(session.Screen().find("MODES-SAME"), std::string::npos) << session.Screen();
  EXPECT_TRUE(session.CursorVisible());
}

// The modes must be restored on the way out although the signal ends the run, and the shell must
// still see 143, which is 128 + 15, SIGTERM's number.
TEST(ConsoleRelease, ModesComeBackAfterSigterm) {
  Sandbox sandbox;
  PtySession session;
  const std::string pid_file = sandbox.Path("keyecho.pid");
  // keyecho runs in the background so that the shell can store its process id from $!. The wait
  // then fetches its status and keeps the second stty from running before keyecho has ended.
  ASSERT_TRUE(session.Start("/bin/sh",
                            {"-c", ShellScript("'" + KeyEcho() + "' keys 27 & echo $! > '" +
                                               pid_file + "'; wait $!; echo status=$?")},
                            sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(session.WaitForText("key ready"));
  session.Send("a");
  ASSERT_TRUE(session.WaitForText("key 1 is 97."));
  const int pid = std::atoi(sandbox.ReadFile("keyecho.pid").c_str());
  // An empty or unreadable number becomes 0 in atoi, and kill with 0 would signal the test's own
  // process group.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(session.WaitForText("MODES-")) << session.Screen();
  EXPECT_NE(session.Screen().find("status=143"), std::string::npos) << session.Screen();
  EXPECT_NE(session.Screen().find("MODES-SAME"), std::string::npos) << session.Screen();
  EXPECT_TRUE(session.CursorVisible());
}

}  // namespace
}  // namespace hx::test
