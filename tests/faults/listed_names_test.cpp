// File names that hold blanks, brackets, redirections, "%" or line feeds, as
// the listing programs write them into pages: Enter on such a line opens that
// very file and never runs or redirects anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Compared byte for byte after the runs, so output redirected onto the victim file shows even if
// the file still exists.
constexpr char kVictim[] = "VICTIM\r\n";
constexpr char kHostileText[] = "HOSTILE FILE\r\n";

// Splits at the line feed only, so each piece keeps its "\r". A line feed at the very end adds no
// empty piece: "a\r\nb\r\n" gives "a\r" and "b\r", and empty text gives no lines. The index of a
// piece is the line number handed to OpenLine.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

class ListedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The listings are opened in the viewer, so without it the tests are skipped in SetUp, before
    // their bodies run.
    if (!std::filesystem::exists(Program("hxnav"))) GTEST_SKIP() << "hxnav is not built";
  }
};

// Each name is one that a command line would read as something else. The test finds its line in
// the page on disk, opens that line in the viewer, then checks both the text shown and that the
// files are unchanged.
TEST_F(ListedNames, HxtreeListingOpensEachHostileNameAsThatFile) {
  struct Case {
    std::string name;
    std::string config;
  };
  const Case cases[] = {
      {"del *.txt", ""},                  // ran DEL on every .txt file
      {"rm victim.txt", ""},              // ran the host rm
      {"a)victim.txt", ".txt=type\r\n"},  // redirected TYPE's output onto victim.txt
      {"two\nlines.txt", ""},             // split the listing line
      {"p%PATH%|x<y>.hpt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("hxnav.ini", c.config);
    box.WriteFile("WORK/victim.txt", kVictim);
    box.WriteFile("WORK/" + c.name, kHostileText);
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxtree"), {}, box.Env(), box.Path("WORK")));
    // Once this text is on the screen the page has been written, so it can be read from the disk
    // below.
    ASSERT_TRUE(pty.WaitForText("victim.txt >")) << pty.Screen();

    // One line per file: victim.txt, the hostile name and the listing itself.
    std::vector<std::string> lines = Lines(box.ReadFile("WORK/hxtree.hpt"));
    // 0 can mean "not found" because a listing starts with an empty line and the folder heading;
    // file lines come after them.
    int hostile = 0;
    int file_lines = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      // A file line has the size in k right before its button, as in "0k< a.txt >". Headings and
      // empty lines lack this mark and are passed over.
      if (lines[i].find("k< ") == std::string::npos) continue;
      ++file_lines;
      // The hostile name may be written in a quoted or escaped form, so its line is found by
      // ruling out the two names that are known.
      if (lines[i].find("k< victim.txt >") == std::string::npos &&
          lines[i].find("k< hxtree.hpt >") == std::string::npos)
        hostile = static_cast<int>(i);
    }
    EXPECT_EQ(file_lines, 3) << box.ReadFile("WORK/hxtree.hpt");
    ASSERT_NE(hostile, 0) << box.ReadFile("WORK/hxtree.hpt");

    OpenLine(pty, hostile);
    EXPECT_TRUE(pty.WaitForText("HOSTILE FILE")) << pty.Screen();
    EXPECT_EQ(box.ReadFile("WORK/victim.txt"), kVictim);
    // The bytes of the opened file matter too: a name such as "del *.txt" run as a command would
    // remove the very file it names.
    EXPECT_EQ(box.ReadFile("WORK/" + c.name), kHostileText);
  }
}

TEST_F(ListedNames, HxfkHitOnAHostileNameOpensThatFileAtTheHit) {
  const std::string name = "my notes (1)>x.txt";
  // Found by a pattern, and named in the quoted form by a reference page.
  struct Case {
    const char* how;
    std::vector<std::string> args;
    std::string reference;
  };
  // Both cases must lead to the same file. In the quoted form %20 is a blank, %28 and %29 are the
  // parentheses and %3E is ">", so the button decodes to the name above.
  const Case cases[] = {
      {"pattern", {"key", "/F*.txt", "/V"}, ""},
      {"reference page", {"key", "/V"}, "      0k< \"my%20notes%20%281%29%3Ex.txt\" >\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Sandbox box;
    box.WriteFile("WORK/victim.txt", kVictim);
    // The word searched for is on the second line only. The first line is not part of the hit, so
    // seeing it later proves that the file itself was opened.
    box.WriteFile("WORK/" + name, "first of hostile\r\nkey here\r\n");
    // The pattern case has no reference page, so there only "/F*.txt" can lead to the file.
    if (!c.reference.empty()) box.WriteFile("WORK/hxtree.hpt", c.reference);
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxfk"), c.args, box.Env(), box.Path("WORK")));
    ASSERT_TRUE(pty.WaitForText("---------- Yes or No ?:")) << pty.Screen();
    pty.Send("y");
    ASSERT_TRUE(pty.WaitForText("> key here")) << pty.Screen();
    OpenLine(pty, 1);
    EXPECT_TRUE(pty.WaitForText("first of hostile")) << pty.Screen();
    EXPECT_EQ(box.ReadFile("WORK/victim.txt"), kVictim);
  }
}

TEST_F(ListedNames, HxtlEntriesOpenThePagesThatWereWalked) {
  Sandbox box;
  // The link is in quoted form: "b%20%282%29.hpt" stands for "b (2).hpt", the page written next.
  box.WriteFile("WORK/my start.hpt", "Start title\r\n<\"b%20%282%29.hpt\">\r\nSTART BODY\r\n");
  box.WriteFile("WORK/b (2).hpt", "Second title\r\nBODY OF B\r\n");
  // The header and an empty line come first; then the start page's entry
  // and the one of the page it links to.
  struct Case {
    int line;
    const char* shown;
  } cases[] = {{2, "START BODY"}, {3, "BODY OF B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The sandbox is shared by both rounds, and hxtl asks before it overwrites an existing tree.
    // Removing the tree of the first round keeps that question from coming up.
    std::filesystem::remove(box.Path("WORK/out.hpt"));
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(Program("hxtl"), {"my start.hpt", "out.hpt"}, box.Env(), box.Path("WORK")));
    // This title belongs to the last entry, so both entries are there before a line is opened.
    ASSERT_TRUE(pty.WaitForText("Second title")) << pty.Screen();
    OpenLine(pty, c.line);
    EXPECT_TRUE(pty.WaitForText(c.shown)) << pty.Screen();
  }
}

TEST_F(ListedNames, HxplusIndexLineHoldsNoButtonOfTheFileName) {
  // The name is the default keyword; style 1 writes it before the memo's button.
  for (std::string style : {"", "hxstyle=1\r\n"}) {
    SCOPED_TRACE(style);
    Sandbox box;
    box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n" + style);
    box.WriteFile("memo/memo.hpt", ".Memo\r\n");
    // Written as it stands, this name would form a button of its own, "x.txt)victim.txt", ahead of
    // the real one.
    const std::string name = "a<x.txt)victim.txt>";
    box.WriteFile("DOC/" + name, "memo text\r\n");
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxplus"), {name}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText("指定を番号で:")) << pty.Screen();
    pty.Send("1");
    ASSERT_TRUE(pty.WaitForText("キーワード？:")) << pty.Screen();
    pty.Send("\r");
    ASSERT_TRUE(pty.WaitExit()) << pty.Screen();

    std::vector<std::string> lines = Lines(box.ReadFile("memo/memo.hpt"));
    // The heading ".Memo" and the one new entry. A name that broke the line would give more.
    ASSERT_EQ(lines.size(), 2u) << box.ReadFile("memo/memo.hpt");
    const std::string& entry = lines[1];
    size_t open = entry.find('<');
    ASSERT_NE(open, std::string::npos) << entry;
    // Takes the text between the first "<" and the next ">": for "<ab>" the positions are 0 and 3,
    // and the length is 3 - 0 - 1 = 2. Taking the first button is the point, since one made from
    // the keyword would come before the memo's own.
    std::string button = entry.substr(open + 1, entry.find('>', open) - open - 1);
    EXPECT_EQ(button.find("victim"), std::string::npos) << entry;
    EXPECT_TRUE(box.Exists("memo/" + button)) << entry;  // the button names the memo copy
  }
}

TEST_F(ListedNames, CustomCommandGetsAPageNameWithBlanksAsOneWord) {
  Sandbox box;
  // The "%" in a custom command is replaced by the name of the current page; the key "1" pressed
  // below runs this one.
  box.WriteFile("hxnav.ini", "menu1=type %\r\n");
  box.WriteFile("WORK/my page (1).hpt", "PAGE BODY\r\n");
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxnav"), {"C:\\WORK\\my page (1).hpt"}, box.Env(), box.root()));
  ASSERT_TRUE(pty.WaitForText("PAGE BODY")) << pty.Screen();
  pty.Send("1");
  ASSERT_TRUE(pty.WaitForText("------ Hit any key ! ------")) << pty.Screen();
  EXPECT_NE(pty.Screen().find("PAGE BODY"), std::string::npos) << pty.Screen();
  // This is the message to expect if the blanks in the name had split it into several words for
  // TYPE.
  EXPECT_EQ(pty.Screen().find("Too many parameters"), std::string::npos) << pty.Screen();
}

TEST_F(ListedNames, HxcmdTakesAQuotedWordAsOneFile) {
  Sandbox box;
  box.WriteFile("WORK/a b>c.txt", "INSIDE\r\n");
  RunResult typed =
      RunProgram(Program("hxcmd"), {"/c", "type \"a%20b%3Ec.txt\""}, box.Env(), box.Path("WORK"));
  EXPECT_EQ(typed.status, 0) << typed.out;
  EXPECT_NE(typed.out.find("INSIDE"), std::string::npos) << typed.out;
  // A ">" acting as a redirection would have created this file from the rest of the name.
  EXPECT_FALSE(box.Exists("WORK/c.txt"));
  RunResult copied = RunProgram(Program("hxcmd"), {"/c", "copy \"a%20b%3Ec.txt\" out.txt"},
                                box.Env(), box.Path("WORK"));
  EXPECT_EQ(copied.status, 0) << copied.out;
  EXPECT_EQ(box.ReadFile("WORK/out.txt"), "INSIDE\r\n");
}

}  // namespace
}  // namespace hx::test

namespace hx::test {
namespace {

// The index of the first line of `page` that holds `text`, or -1.
int LineHolding(const std::string& page, const std::string& text) {
  // Uses the same splitting as the tests, so the result can go straight to OpenLine. Only the
  // first match counts.
  std::vector<std::string> lines = Lines(page);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// A program on PATH that leaves a mark when it runs.
void PlantProgram(const Sandbox& box, const std::string& name) {
  // The mark goes to the sandbox root, outside WORK, so it neither shows up in a listing nor
  // depends on the folder the script is started from.
  box.WriteFile("bin/" + name, "#!/bin/sh\ntouch '" + box.Path("ran." + name) + "'\n");
  // Without the execute bit a PATH search would pass the script over, and a test that expects no
  // mark would prove nothing.
  std::filesystem::permissions(box.Path("bin/" + name), std::filesystem::perms::owner_all);
}

std::vector<std::string> EnvWithPlantedPrograms(const Sandbox& box) {
  // The planted folder comes first, so a bare name looked up on PATH meets the planted script
  // before anything else. The built programs and the system's tools follow.
  return box.Env({"PATH=" + box.Path("bin") + ":" + BinDir() + ":/usr/bin:/bin"});
}

// Each name is listed bare unless bare it would split, redirect, run or
// not open; either way Enter on its line opens that very file.
TEST_F(ListedNames, HxtreeLineOpensItsFileWhateverTheName) {
  // Every case checks two things: the exact button text in the page on disk, and what opening that
  // line shows. The planted program and the files around it reveal whether the name was run,
  // matched as a pattern or redirected.
  struct Case {
    std::string name;
    std::string listed;   // the button text hxtree writes
    std::string config;   // ".txt=type" gives the file to hxcmd
    std::string planted;  // a PATH program that must not run, or ""
    std::string shown;
  };
  const std::string type = ".txt=type\r\n";
  // "-x.txt" comes twice because the setting decides who opens it: with ".txt=type" it goes to
  // hxcmd, without it it does not. "zzmark" is listed with a dot at its end, and that form still
  // has to open the file without one.
  const Case cases[] = {
      {"zzmark", "zzmark.", "", "zzmark", kHostileText},
      {"50%.txt", "50%.txt", type, "", kHostileText},
      {"-", "\"-\"", "", "", kHostileText},
      {"--help", "\"--help\"", "", "", kHostileText},
      {"-x.txt", "\"-x.txt\"", "", "", kHostileText},
      {"-x.txt", "\"-x.txt\"", type, "", kHostileText},
      {"del *.txt", "\"del%20%2A.txt\"", type, "", kHostileText},
      {"a?b.txt", "\"a%3Fb.txt\"", type, "", kHostileText},
      // A listed program that cannot run is never replaced by PATH's one.
      {"zzrun.exe", "zzrun.exe", "", "zzrun", "Can't execute zzrun.exe"},
      {"zzrun.com", "zzrun.com", "", "zzrun", "Can't execute zzrun.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.config);
    Sandbox box;
    box.WriteFile("hxnav.ini", c.config);
    box.WriteFile("WORK/start.hpt", "THE START PAGE\r\n");
    box.WriteFile("WORK/victim.txt", kVictim);
    // The pattern "a?b.txt" matches this name as well, so its text on the screen would mean that
    // the "?" was taken as a wildcard.
    box.WriteFile("WORK/axb.txt", "OTHER MATCH\r\n");
    box.WriteFile("WORK/" + c.name, kHostileText);
    if (!c.planted.empty()) PlantProgram(box, c.planted);
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxtree"), {}, EnvWithPlantedPrograms(box), box.Path("WORK")));
    ASSERT_TRUE(pty.WaitForText("victim.txt >")) << pty.Screen();

    const std::string page = box.ReadFile("WORK/hxtree.hpt");
    const int line = LineHolding(page, "k< " + c.listed + " >");
    // Rejects -1 for a button that is missing or written differently, and 0, which is the empty
    // line at the top of the page.
    ASSERT_GT(line, 0) << page;
    OpenLine(pty, line);
    // The screen holds no line ends, so the text is cut at its "\r": "HOSTILE FILE\r\n" is looked
    // for as "HOSTILE FILE". Text without one is used whole, as find then gives npos.
    EXPECT_TRUE(pty.WaitForText(std::string_view(c.shown).substr(0, c.shown.find('\r'))))
        << pty.Screen();
    EXPECT_EQ(pty.Screen().find("OTHER MATCH"), std::string::npos) << pty.Screen();
    if (!c.planted.empty()) {
      EXPECT_FALSE(box.Exists("ran." + c.planted));
    }
    EXPECT_EQ(box.ReadFile("WORK/" + c.name), kHostileText);
    EXPECT_EQ(box.ReadFile("WORK/victim.txt"), kVictim);
  }
}

TEST_F(ListedNames, TitleTreeEntryOfAStartPageWithoutADotOpensIt) {
  Sandbox box;
  // The title and the body differ, so the tree showing "Mark title" cannot be mistaken for the
  // opened page, which alone holds "MARK BODY".
  box.WriteFile("WORK/zzmark", "Mark title\r\nMARK BODY\r\n");
  PlantProgram(box, "zzmark");
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxtl"), {"zzmark", "out.hpt"}, EnvWithPlantedPrograms(box),
                        box.Path("WORK")));
  ASSERT_TRUE(pty.WaitForText("Mark title")) << pty.Screen();
  // Index 2 follows the header and an empty line. The button carries a dot at its end, while the
  // file on disk has none.
  EXPECT_EQ(LineHolding(box.ReadFile("WORK/out.hpt"), "<zzmark.>Mark title"), 2)
      << box.ReadFile("WORK/out.hpt");
  OpenLine(pty, 2);
  EXPECT_TRUE(pty.WaitForText("MARK BODY")) << pty.Screen();
  EXPECT_FALSE(box.Exists("ran.zzmark"));
}

TEST_F(ListedNames, HxtreeHeadingIsQuotedOnlyForAButtonCharacter) {
  struct Case {
    std::string folder;
    std::string heading;
  };
  // Parentheses and "%" leave the heading bare. Only "<" and ">" bring in the quoted form, where
  // they become %3C and %3E.
  const Case cases[] = {
      {"D(1)", "----------C:\\D(1)\\\r\n"},
      {"50%", "----------C:\\50%\\\r\n"},
      {"a<b>", "----------\"C:\\a%3Cb%3E\\\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    Sandbox box;
    // With echo in place of the viewer the run needs no terminal and ends at once. The page goes
    // to the root, outside the folder being listed, so the listing does not include itself.
    box.WriteFile("hxnav.ini", "hxnav=echo\r\nhxtree=C:\\TREE.HPT\r\n");
    box.WriteFile(c.folder + "/a.txt", "a");
    RunResult r = RunProgram(Program("hxtree"), {}, box.Env(), box.Path(c.folder));
    // The whole page is compared: the empty first line, the heading and one entry. A file of one
    // byte is listed as 0k.
    EXPECT_EQ(box.ReadFile("TREE.HPT"), "\r\n" + c.heading + "      0k< a.txt >\r\n") << r.out;
  }
}

TEST_F(ListedNames, HxplusDefaultKeywordIsTheFileNameAsTyped) {
  struct Case {
    std::string name;
    std::string keyword;
  };
  // Both names hold characters that the quoted form would escape; the keyword is text for the
  // reader and has to stay as typed.
  const Case cases[] = {
      {"100%.TXT", "100%.TXT"},
      {"my notes (1).txt", "my notes (1).txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
    box.WriteFile("memo/memo.hpt", ".Memo\r\n");
    box.WriteFile("DOC/" + c.name, "memo text\r\n");
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxplus"), {c.name}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText("指定を番号で:")) << pty.Screen();
    pty.Send("1");
    ASSERT_TRUE(pty.WaitForText("キーワード？:")) << pty.Screen();
    // Enter on its own accepts the keyword offered, which is what this test is about.
    pty.Send("\r");
    ASSERT_TRUE(pty.WaitExit()) << pty.Screen();
    std::vector<std::string> lines = Lines(box.ReadFile("memo/memo.hpt"));
    ASSERT_EQ(lines.size(), 2u);
    // The keyword stands between dashes right after the ">" that closes the memo's button. With
    // both dashes in the search, a longer or escaped keyword does not match.
    EXPECT_NE(lines[1].find(">-" + c.keyword + "-"), std::string::npos) << lines[1];
  }
}

TEST_F(ListedNames, HxmoveCopiesATagWhoseExistingFileHoldsARedirection) {
  Sandbox box;
  box.WriteFile("WORK/x<a.txt", "ODD NAME\r\n");
  // Both tags have a "<" inside the name, but only the first names a file that exists. That alone
  // decides between copying and refusing.
  box.WriteFile("WORK/tags.hpt", "<x<a.txt>\r\n<x<missing.txt>\r\n");
  box.MakeDir("DEST");
  // Four words: copy mode without a question.
  RunResult r = RunProgram(Program("hxmove"), {"tags.hpt", "C:\\DEST", "x", "y"}, box.Env(),
                           box.Path("WORK"));
  EXPECT_EQ(r.status, 0) << r.out;
  ASSERT_TRUE(box.Exists("DEST/x<a.txt")) << r.out;
  EXPECT_EQ(box.ReadFile("DEST/x<a.txt"), "ODD NAME\r\n");
  // The source has to stay, as this is a copy and not a move.
  EXPECT_EQ(box.ReadFile("WORK/x<a.txt"), "ODD NAME\r\n");
  // A name that names no file is still refused, and nothing else is made.
  EXPECT_NE(r.out.find("x<missing.txt holds a pipe"), std::string::npos) << r.out;
  // Neither part behind a "<" may turn into a file of its own.
  EXPECT_FALSE(box.Exists("WORK/a.txt"));
  EXPECT_FALSE(box.Exists("WORK/missing.txt"));
}

TEST_F(ListedNames, HxcmdTakesAQuotedWildcardAsACharacterOfTheName) {
  struct Case {
    std::string line;
    std::string shown;    // in the output, or ""
    std::string gone;     // a file the command removes, or ""
    std::string created;  // a file the command makes, or ""
  };
  // %3F is "?" and %2A is "*", here plain characters of a name. The last case does the same for
  // "+", which must not join two files "a" and "b.txt" in COPY.
  const Case cases[] = {
      {"type \"a%3Fb.txt\"", "QUESTION", "", ""},
      {"type \"C:\\W\\del%20%2A.txt\"", "DEL STAR", "", ""},
      {"copy \"a%2Ab.txt\" out.txt", "", "", "out.txt"},
      {"copy axb.txt \"%2A.txt\"", "", "", "*.txt"},
      {"del \"a%2Ab.txt\"", "", "a*b.txt", ""},
      {"ren \"a%2Ab.txt\" star.txt", "", "a*b.txt", "star.txt"},
      {"copy \"a+b.txt\" plus.txt", "", "", "plus.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new sandbox for each case, because DEL and REN take away files that the other cases need.
    Sandbox box;
    box.WriteFile("W/a?b.txt", "QUESTION\r\n");
    box.WriteFile("W/a*b.txt", "STAR\r\n");
    box.WriteFile("W/axb.txt", "AXB\r\n");
    box.WriteFile("W/del *.txt", "DEL STAR\r\n");
    box.WriteFile("W/a+b.txt", "PLUS\r\n");
    RunResult r = RunProgram(Program("hxcmd"), {"/c", c.line}, box.Env(), box.Path("W"));
    EXPECT_EQ(r.status, 0) << r.out;
    if (!c.shown.empty()) {
      // Only the first output line is compared, and it must match exactly, so text from another
      // matching file in front of it would fail.
      EXPECT_EQ(r.out.substr(0, r.out.find_first_of("\r\n")), c.shown);
    }
    if (!c.gone.empty()) {
      EXPECT_FALSE(box.Exists("W/" + c.gone));
    }
    if (!c.created.empty()) {
      EXPECT_TRUE(box.Exists("W/" + c.created)) << r.out;
    }
    // Only the file named is touched: the ones its pattern would match stay.
    EXPECT_EQ(box.ReadFile("W/axb.txt"), "AXB\r\n");
    // "a*b.txt" read as a pattern would match this file too, so DEL or REN going by the pattern
    // would show here.
    EXPECT_EQ(box.ReadFile("W/a?b.txt"), "QUESTION\r\n");
    // The name has to be decoded before the file is made: no file may carry the quotes and the
    // "%2A" literally.
    EXPECT_FALSE(box.Exists("W/\"%2A.txt\""));
  }
}

}  // namespace
}  // namespace hx::test
