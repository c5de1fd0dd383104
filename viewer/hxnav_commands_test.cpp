// hxnav on a pseudo-terminal: the menu and the interactive commands, with
// recording stand-ins for the programs that they start.
#include <string>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

using namespace keys;

// Every test here can name the recorder "rec" in the configuration or in a typed command.
// Recorded() then gives its arguments, one in brackets per line, which shows how the viewer split
// them.
class HxnavCommands : public HxnavTest {
 protected:
  void SetUp() override { InstallRecorder(); }
  // A stand-in for one of the system's own programs, recording like "rec".
  void InstallAs(const std::string& name) {
    // The copy records into the same rec.out as "rec" does, so Recorded() reads it whatever name
    // was started.
    box.WriteFile("bin/" + name, box.ReadFile("bin/rec"));
    chmod(box.Path("bin/" + name).c_str(), 0755);
  }
  // The page that the viewer knows as C:\DOC\A.HPT, under its path on the host. Editors and custom
  // commands are handed this form, hxplus the DOS one.
  std::string HostPage() const { return box.Path("DOC/A.HPT"); }
};

// The left entry begins at column 2 and is padded so that the right one begins at column 32. "[ Q
// ]Quit Menu" ends after 2 + 14 = 16 columns, so 16 blanks follow. A left entry of more than 30
// characters would be cut.
std::string MenuRow(const std::string& left, const std::string& right) {
  std::string row = "  " + left;
  row.resize(32, ' ');
  return row + right;
}

TEST_F(HxnavCommands, MenuScreen) {
  // The right half starts at column 32 and "[ 9 ]-" takes 6 columns, so 42 characters more end
  // exactly at 80.
  const std::string slot9(42, 'w');  // reaches the last column
  Config("menu0=hxfk %\r\nmenu9=" + slot9 + "\r\n");
  StartOnPage("page\r\n");
  Expect("page");
  Key("m");
  Expect("Push key to select ?:");
  pty.WaitForRow(13, std::string(32, ' ') + "Push key to select ?:");
  EXPECT_EQ(pty.Row(0), "  --Installed cmd--             --Custom cmd--");
  EXPECT_EQ(pty.Row(1), "");
  EXPECT_EQ(pty.Row(2), MenuRow("[ E ]Edit this file", "[ 0 ]-hxfk %"));
  // Slot n stands on row 2 + n, so slot 9 is on row 11. An unset slot shows a dash in place of its
  // digit.
  EXPECT_EQ(pty.Row(3), MenuRow("[ D ]Dos command execute", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(4), MenuRow("[ S ]Serach key word", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(5), MenuRow("[ < ]Jump to Text top", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(6), MenuRow("[ > ]------------ end", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(7), MenuRow("[ H ]Help & show Ini ", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(8), MenuRow("[ P ]Store this file", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(9), MenuRow("[ V ]Veiw stock", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(10), MenuRow("[ Q ]Quit Menu", "[ - ]- - - none - - -"));
  EXPECT_EQ(pty.Row(11), MenuRow("[ESC]End this program", "[ 9 ]-" + slot9));
  EXPECT_EQ(pty.Row(12), "  [^X ] Close all sessions.");
  EXPECT_EQ(pty.Row(13), std::string(32, ' ') + "Push key to select ?:");
  // The menu is a screen, not a mode: Q draws the page again.
  Key("q");
  Expect("page");
  pty.WaitForScreen(" page");
  EXPECT_EQ(pty.Screen(), " page");
}

// The viewer opens on line index 24 and the editor gets 25, counted from one. editor_tag puts the
// number after the page name, tag_editor before it, and with neither no number is passed. In the
// last case the two blanks at the end of the value become two empty arguments ahead of the page.
TEST_F(HxnavCommands, EditPassesTheCursorLineNumber) {
  const struct {
    const char* name;
    std::string config;
    std::string recorded;
  } cases[] = {
      {"plus tag", "editor=rec\r\neditor_tag=+\r\n", "[" + HostPage() + "]\n[+25]\n"},
      {"tedhx tag", "editor=rec\r\neditor_tag=TEDHX1\r\n", "[" + HostPage() + "]\n[-^[J25^M]\n"},
      {"short ted tag", "editor=rec\r\neditor_tag=ted\r\n", "[" + HostPage() + "]\n[ted25]\n"},
      {"tag editor option", "editor=rec\r\ntag_editor=-j\r\n", "[-j25]\n[" + HostPage() + "]\n"},
      {"capital key, plain form", "EDITOR=rec\r\n", "[" + HostPage() + "]\n"},
      {"trailing blanks kept", "editor=rec  \r\n", "[]\n[]\n[" + HostPage() + "]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Config(c.config);
    box.WriteFile("DOC/A.HPT", NumberedLines(40));
    // Without this, a round whose editor did not start could be judged by the record of the round
    // before.
    std::remove(box.Path("rec.out").c_str());
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT", "-\\24"}));
    ASSERT_TRUE(session.WaitForText("line 24"));
    session.Send("e");
    ASSERT_TRUE(session.WaitExit());
    EXPECT_EQ(Recorded(), c.recorded);
  }
}

// No editor key is configured, so the program comes from the environment. Each variable is set
// alone, and no line number is passed without a tag.
TEST_F(HxnavCommands, EditorDefaultsToVisualThenEditor) {
  for (const char* variable : {"VISUAL=rec", "EDITOR=rec"}) {
    SCOPED_TRACE(variable);
    std::remove(box.Path("rec.out").c_str());
    box.WriteFile("DOC/A.HPT", "page\r\n");
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}, {variable}));
    ASSERT_TRUE(session.WaitForText("page"));
    session.Send("E");
    ASSERT_TRUE(session.WaitExit());
    EXPECT_EQ(Recorded(), "[" + HostPage() + "]\n");
  }
}

// H, ? and V start the program of "hxnav=" with a host path: the configuration file or the stock
// page. P starts hxplus and T starts hxtree, so both must be installed under those names. The
// "hxplus=" key names the stock page, not a program.
TEST_F(HxnavCommands, HelpViewStockStoreAndTree) {
  InstallAs("hxplus");
  InstallAs("hxtree");
  const struct {
    const char* key;
    std::string recorded;
  } cases[] = {
      {"h", "[" + box.Path("hxnav.ini") + "]\n"},
      {"?", "[" + box.Path("hxnav.ini") + "]\n"},
      {"v", "[" + box.Path("memo/memo.hpt") + "]\n"},
      {"p", "[C:\\DOC\\A.HPT]\n"},  // the system's own programs get DOS paths
      {"t", "[]\n"},
  };
  // The later "hxnav=" wins.
  Config("hxnav=nothing\r\nhxnav=rec\r\nhxplus=\\memo\\memo.hpt\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::remove(box.Path("rec.out").c_str());
    box.WriteFile("DOC/A.HPT", "page\r\n");
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("page"));
    session.Send(c.key);
    ASSERT_TRUE(session.WaitExit());
    EXPECT_EQ(Recorded(), c.recorded);
  }
}

// Here the percent sign stands for the page, not for the button as in a typed command. Only the
// first is replaced: "rec -x % %" passes -x, the host path and a plain %.
TEST_F(HxnavCommands, CustomCommandReplacesTheFirstPercentByThePage) {
  Config("menu2=rec -x % %\r\n");
  StartOnPage("page\r\n");
  Expect("page");
  pty.Send("2");
  ASSERT_TRUE(pty.WaitExit());
  EXPECT_EQ(Recorded(), "[-x]\n[" + HostPage() + "]\n[%]\n");
}

TEST_F(HxnavCommands, EmptyCustomSlotStillReloads) {
  StartOnPage("old text\r\n");
  Expect("old text");
  // The file changes behind the running viewer, so the new text can only reach the screen by a
  // reload.
  box.WriteFile("DOC/A.HPT", "new text\r\n");
  Key("5");
  Expect("new text");
}

// An emptied and a deleted file fail with different messages and take different answers. In both
// cases the lines loaded before must not come back once the message is answered.
TEST_F(HxnavCommands, FailedReloadLeavesNothingOfTheOldPage) {
  const struct {
    const char* name;
    bool remove;        // deleted rather than emptied
    const char* shown;  // the loading message
    const char* key;    // the answer to it
  } cases[] = {
      {"emptied", false, "-C:\\DOC\\A.HPT- is not a TEXT.", "x"},
      {"deleted", true, "-C:\\DOC\\A.HPT- is not found. Create?  Yes or No:", "n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box.WriteFile("DOC/A.HPT", "old line one\r\nold line two\r\n");
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText("old line two"));
    if (c.remove) {
      std::remove(box.Path("DOC/A.HPT").c_str());
    } else {
      box.WriteFile("DOC/A.HPT", "");
    }
    session.Send("5");  // an empty custom command slot: only the reload
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.Screen();
    session.Send(c.key);
    // The message goes, and with it every line of the page that is gone.
    session.WaitUntil([&] { return session.Screen().find(c.shown) == std::string::npos; });
    // One copy of the screen serves both checks and their messages. If the wait above ran out, the
    // first check fails here.
    const std::string screen = session.Screen();
    EXPECT_EQ(screen.find(c.shown), std::string::npos) << screen;
    EXPECT_EQ(screen.find("old line"), std::string::npos) << screen;
    session.Send(kEsc);
    EXPECT_TRUE(session.WaitExit());
  }
}

// Without "hxplus=" V opens the memo index that hxplus stores into by default.
TEST_F(HxnavCommands, ViewStockWithoutStockPageOpensTheDefaultMemoIndex) {
  // The viewer program records its arguments and is the real viewer.
  box.WriteFile("bin/viewer2", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > '" + box.Path("rec.out") +
                                   "'\nexec hxnav \"$@\"\n");
  chmod(box.Path("bin/viewer2").c_str(), 0755);
  box.WriteFile("memo/memo.hpt", ".Memo\r\n<0000ABCD.TXT>-a stored note-\r\n");
  Config("hxnav=viewer2\r\n");
  StartOnPage("page line\r\n");
  Expect("page line");
  pty.Send("v");
  // The script writes its record before exec turns it into the viewer, so the record can be read
  // while the session goes on.
  EXPECT_EQ(Recorded(), "[" + box.Path("memo/memo.hpt") + "]\n");
  Expect("a stored note");
  EXPECT_EQ(pty.Screen().find("not found"), std::string::npos) << pty.Screen();
}

// In a typed command the percent sign stands for the button on the cursor line. Only the first is
// replaced, so "rec % %" is shown as "rec t.txt %" and runs after Y.
TEST_F(HxnavCommands, DosCommandWithPercentAsksFirst) {
  StartOnPage("file <t.txt>\r\n");
  Expect("file <t.txt>");
  Key("d");
  Expect("?>");
  pty.WaitForRow(2, " % = [t.txt]");
  EXPECT_EQ(pty.Row(0), "Input your command. To skip hit [Enter] key.");
  EXPECT_EQ(pty.Row(2), " % = [t.txt]");
  pty.Send("rec % %\r");
  Expect("Execute? Yes or No:");
  EXPECT_NE(pty.Screen().find("Cmd:rec t.txt %"), std::string::npos) << pty.Screen();
  pty.Send("y");
  ASSERT_TRUE(pty.WaitExit());
  EXPECT_EQ(Recorded(), "[t.txt]\n[%]\n");
}

TEST_F(HxnavCommands, DosCommandWithoutPercentRunsAtOnce) {
  StartOnPage("page\r\n");
  Expect("page");
  Key("d");
  Expect("?>");
  pty.Send("rec plain\r");
  ASSERT_TRUE(pty.WaitExit());
  EXPECT_EQ(Recorded(), "[plain]\n");
  EXPECT_EQ(pty.Output().find("Cmd:"), std::string::npos);
}

// The file changes while the question is up. N still draws the old text, so it comes from the
// lines in memory; an empty command line loads the file again. Neither way runs rec.
TEST_F(HxnavCommands, DecliningDoesNotReloadCancellingDoes) {
  StartOnPage("old text\r\n");
  Expect("old text");
  Key("d");
  Expect("?>");
  pty.Send("rec %\r");
  Expect("Execute? Yes or No:");
  box.WriteFile("DOC/A.HPT", "new text\r\n");
  Key("n");
  Expect("old text");
  pty.WaitForScreen(" old text");
  EXPECT_EQ(pty.Screen(), " old text");

  Key("d");
  Expect("?>");
  pty.Send("\r");
  Expect("new text");
  pty.WaitForScreen(" new text");
  EXPECT_EQ(pty.Screen(), " new text");
  EXPECT_FALSE(box.Exists("rec.out"));
}

// With a blank in the button, the part after it is the file: "edit readme.txt" gives readme.txt.
// README, without an extension, is treated like a line with no button. The test creates none of
// these files, so a selection does not need the file to exist.
TEST_F(HxnavCommands, FileCopyModeSelection) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {
      {"<edit readme.txt>", "Selected file:[ readme.txt ]"},
      {"<sub\\a.txt>", "Selected file:[ sub\\a.txt ]"},
      {"<README>", "File to be copy is not specified."},
      {"no button here", "File to be copy is not specified."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    box.WriteFile("DOC/A.HPT", std::string(c.line) + "\r\n");
    PtySession session(25, 80);
    ASSERT_TRUE(StartIn(session, {"C:\\DOC\\A.HPT"}));
    ASSERT_TRUE(session.WaitForText(c.line));
    session.Send("c");
    EXPECT_TRUE(session.WaitForText(c.shown)) << session.Screen();
    EXPECT_TRUE(session.WaitForText("---------- File copy mode ----------"));
  }
}

TEST_F(HxnavCommands, FileCopyModeCopiesToTheDestination) {
  box.WriteFile("DOC/a.txt", "data\r\n");
  StartOnPage("copy this <a.txt>\r\n");
  Expect("copy this");
  Key("c");
  Expect("Copy a.txt to");
  EXPECT_NE(pty.Screen().find("Selected line:copy this <a.txt>"), std::string::npos);
  pty.Send("b.txt\r");
  Expect("----- OK ?  Yes or No ?:");
  EXPECT_NE(pty.Screen().find("Your command line: Copy a.txt b.txt"), std::string::npos);
  pty.Send("y");
  Expect("------ Hit any key ! ------");
  // Read only after the "Hit any key" line, which follows the copy; any earlier, the file might
  // not be there yet.
  EXPECT_EQ(box.ReadFile("DOC/b.txt"), "data\r\n");
  Key("x");
  Expect("copy this");
}

// An empty destination stands for the directory of the page. N gives up the copy, so a.txt need
// not exist.
TEST_F(HxnavCommands, FileCopyModeEmptyDestinationShowsTheDirectory) {
  StartOnPage("copy this <a.txt>\r\n");
  Expect("copy this");
  Key("c");
  Expect("Copy a.txt to");
  pty.Send("\r");
  Expect("Your command line: Copy a.txt  C:\\DOC");
  pty.Send("n");
  Expect("copy this");
}

TEST_F(HxnavCommands, EditWithVimOpensTheCursorLineAndComesBack) {
  Config("editor=vi\r\neditor_tag=+\r\n");
  StartOnPage(NumberedLines(30), {"-\\26"});
  Expect("line 26");
  pty.Send("e");
  ASSERT_TRUE(pty.WaitForText("line 29")) << pty.Screen();
  // Keys typed while the editor starts up are lost: wait until it shows the
  // file's summary ("30L, ...") with the cursor on the line.
  pty.WaitUntil([&] {
    return pty.Screen().find("30L") != std::string::npos && pty.Row(pty.CursorRow()) == "line 26";
  });
  pty.Send("dd:wq\r");  // deletes the line the editor opened on
  ASSERT_TRUE(pty.WaitExit(10000)) << pty.Screen();
  const std::string page = box.ReadFile("DOC/A.HPT");
  EXPECT_EQ(page.find("line 26\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("line 25\r\nline 27\r\n"), std::string::npos) << page;

  // Started again without arguments, the viewer returns to that position.
  PtySession again(25, 80);
  ASSERT_TRUE(StartIn(again, {}));
  ASSERT_TRUE(again.WaitForText("line 27"));
  again.WaitForCursor(2);
  EXPECT_EQ(again.Row(0), " line 24");
  EXPECT_EQ(again.CursorRow(), 2);
  // The return uses up the record: its file is gone once the page is back.
  EXPECT_FALSE(box.Exists("hxnav.in@"));
}

}  // namespace
}  // namespace hx::test
