// hxcmd run for real: command lines checked against the files they leave
// and the status they end with.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// The whole line goes in as the one word after /c, so blanks, > and | in it are left for the
// interpreter. Each call is a run of its own: a cd or set ends with it, and what the next call
// finds is the files. An empty `cwd` starts the run in the sandbox root, which DOS paths name C:\;
// another value is taken relative to that root.
RunResult Hxcmd(const Sandbox& sandbox, const std::string& line, const std::string& cwd = "") {
  return RunProgram(Program("hxcmd"), {"/c", line}, sandbox.Env(),
                    cwd.empty() ? sandbox.root() : sandbox.Path(cwd));
}

// One row of the table below: files to lay out, lines to run, and what must be left. The paths are
// host paths inside the sandbox, with forward slashes, while the lines use DOS ones. An entry such
// as "sub/keep" with no bytes is there so that its directory exists. `after` is not a full
// listing: a file it leaves out goes unnoticed unless `absent` names it.
struct FileCase {
  const char* name;
  std::map<std::string, std::string> before;
  std::vector<std::string> lines;            // run one after the other
  int last_status;                           // 0, or 1 for "any failure"
  std::map<std::string, std::string> after;  // files and their exact bytes
  std::vector<std::string> absent;
};

TEST(Hxcmd, CommandLinesLeaveTheirFiles) {
  // The CR LF ends are part of the bytes compared, so a copy that translated line ends would fail.
  const std::string text = "line 1\r\nline 2\r\n";
  const std::string kanji = Sjis("日本語\r\n");
  // The two refused wildcard copies match two files each and name a plain file as destination,
  // which leads to ConcatenateFiles. It compares the sources with the destination before creating
  // it; creating first would empty f.txt, and the check of its bytes would fail. In "copy to
  // wildcard names" the result is a.BAK because "*" takes the base name as found on disk, not as
  // typed in A.TXT. For the refused pipe, the absent x shows that its right side was not run
  // either.
  std::vector<FileCase> cases = {
      {"copy one file",
       {{"a.txt", text}},
       {"copy a.txt b.txt"},
       0,
       {{"a.txt", text}, {"b.txt", text}},
       {}},
      {"copy into a directory",
       {{"a.txt", kanji}, {"sub/keep", ""}},
       {"copy a.txt sub"},
       0,
       {{"sub/a.txt", kanji}},
       {}},
      {"copy a wildcard into a directory",
       {{"a.txt", "A"}, {"b.txt", "B"}, {"c.doc", "C"}, {"d/x", ""}},
       {"copy *.txt d"},
       0,
       {{"d/a.txt", "A"}, {"d/b.txt", "B"}},
       {"d/c.doc"}},
      {"copy to wildcard names", {{"a.txt", "A"}}, {"COPY A.TXT *.BAK"}, 0, {{"a.BAK", "A"}}, {}},
      {"copy of a missing file", {}, {"copy nothing.txt b.txt"}, 1, {}, {"b.txt"}},
      {"copy onto itself", {{"a.txt", "A"}}, {"copy a.txt A.TXT"}, 1, {{"a.txt", "A"}}, {}},
      {"copy of a wildcard onto one of its own files",
       {{"A/e.txt", "E"}, {"A/f.txt", "F"}},
       {"copy A\\*.txt A\\f.txt"},
       1,
       {{"A/e.txt", "E"}, {"A/f.txt", "F"}},
       {}},
      {"the same through another spelling",
       {{"A/f.txt", "F"}, {"A/g.txt", "G"}},
       {"copy a\\*.* .\\A\\F.TXT"},
       1,
       {{"A/f.txt", "F"}, {"A/g.txt", "G"}},
       {}},
      {"del with a wildcard",
       {{"a.txt", "A"}, {"b.txt", "B"}, {"c.doc", "C"}},
       {"del *.txt"},
       0,
       {{"c.doc", "C"}},
       {"a.txt", "b.txt"}},
      {"erase one file", {{"a.txt", "A"}}, {"erase a.txt"}, 0, {}, {"a.txt"}},
      {"del of nothing", {}, {"del *.txt"}, 1, {}, {}},
      {"md then rd", {}, {"md new", "mkdir new\\deeper", "rd new\\deeper"}, 0, {}, {"new/deeper"}},
      {"rd of a directory that holds a file",
       {{"full/x", "X"}},
       {"rmdir full"},
       1,
       {{"full/x", "X"}},
       {}},
      {"type to a file stops at Ctrl+Z",
       {{"a.txt",
         "ab\r\n\x1a"
         "cd"}},
       {"type a.txt >b.txt"},
       0,
       {{"b.txt", "ab\r\n"}},
       {}},
      {"type of a missing file", {}, {"type none.txt"}, 1, {}, {}},
      {"echo with > and >>",
       {},
       {"echo one >log.txt", "echo two>>log.txt", "echo " + Sjis("三") + " >> log.txt"},
       0,
       {{"log.txt", "one\r\ntwo\r\n" + Sjis("三") + "\r\n"}},
       {}},
      {"dir to a file", {{"a.txt", "12345"}}, {"dir >list.txt"}, 0, {}, {}},
      {"ren", {{"a.txt", "A"}}, {"ren a.txt b.txt"}, 0, {{"b.txt", "A"}}, {"a.txt"}},
      {"a batch file with arguments",
       {{"a.txt", "A"}, {"go.bat", "@echo off\r\ncopy %1 %2\r\necho %0 %2 %3>>log.txt\r\n"}},
       {"go a.txt b.txt"},
       0,
       {{"b.txt", "A"}, {"log.txt", "go b.txt\r\n"}},
       {}},
      {"a batch file whose copy fails ends with its status",
       {{"f.bat", "copy none.txt x.txt\r\n"}},
       {"f.bat"},
       1,
       {},
       {"x.txt"}},
      {"an unknown program", {}, {"no_such_program_here"}, 1, {}, {}},
      {"a pipe is refused", {}, {"echo a | md x"}, 1, {}, {"x"}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sandbox for each row keeps the files of one case out of the wildcards of the next.
    Sandbox sandbox;
    for (const auto& [name, bytes] : c.before) sandbox.WriteFile(name, bytes);
    RunResult result;
    // `result` is overwritten by each line, so just the last status is checked; an earlier line
    // that fails shows up through the files it should have left.
    for (const std::string& line : c.lines) result = Hxcmd(sandbox, line);
    // Both sides are reduced to zero or not zero, so a row with 1 accepts any failing status.
    EXPECT_EQ(result.status != 0, c.last_status != 0) << result.out << result.err;
    for (const auto& [name, bytes] : c.after) {
      // Checked before the file is read. An ASSERT leaves the whole test, so the rows after a
      // missing file are not run.
      ASSERT_TRUE(sandbox.Exists(name)) << name;
      EXPECT_EQ(sandbox.ReadFile(name), bytes) << name;
    }
    for (const std::string& name : c.absent) EXPECT_FALSE(sandbox.Exists(name)) << name;
  }
}

// The count is printed with "%9d", hence eight blanks before a single digit. For a missing source
// both the message and a count of 0 are expected, since CommandCopy prints the two before it
// returns 1.
TEST(Hxcmd, CopyReportsItsCount) {
  Sandbox sandbox;
  sandbox.WriteFile("a.txt", "A");
  EXPECT_NE(Hxcmd(sandbox, "copy a.txt b.txt").out.find("        1 file(s) copied"),
            std::string::npos);
  RunResult missing = Hxcmd(sandbox, "copy x.txt y.txt");
  EXPECT_NE(missing.out.find("File not found"), std::string::npos);
  EXPECT_NE(missing.out.find("        0 file(s) copied"), std::string::npos);
}

// Redirected into a file, the listing is expected with CR LF ends and names in the DOS encoding;
// the tests that read `out` directly expect plain LF.
TEST(Hxcmd, DirListsFilesInCp932WithCrLf) {
  Sandbox sandbox;
  sandbox.WriteFile("DOC/日本.txt", "12345");  // host names are UTF-8
  sandbox.MakeDir("DOC/SUB");
  ASSERT_EQ(Hxcmd(sandbox, "dir >list.txt", "DOC").status, 0);
  std::string listing = sandbox.ReadFile("DOC/list.txt");
  EXPECT_NE(listing.find(" Directory of C:\\DOC\r\n"), std::string::npos) << listing;
  // The name was created in UTF-8, so finding its Sjis bytes shows that the listing converted it.
  EXPECT_NE(listing.find(Sjis("日本")), std::string::npos) << listing;
  EXPECT_NE(listing.find("<DIR>"), std::string::npos);
  EXPECT_NE(listing.find("file(s)"), std::string::npos);

  // SUB is empty, so the bracketed parent entry must come from the directory itself.
  ASSERT_EQ(Hxcmd(sandbox, "dir /w SUB >wide.txt", "DOC").status, 0);
  EXPECT_NE(sandbox.ReadFile("DOC/wide.txt").find("[..]"), std::string::npos);
  EXPECT_NE(Hxcmd(sandbox, "dir *.none").out.find("File not found"), std::string::npos);
}

// The files have sizes of 1 to 5 bytes, with ".hid" sharing the 1 of "a", so the byte totals
// further down tell which files were counted.
TEST(Hxcmd, DirNamesAndSwitches) {
  Sandbox sandbox;
  sandbox.WriteFile("a", "1");
  sandbox.WriteFile("a.txt", "22");
  sandbox.WriteFile("ab.txt", "333");
  sandbox.WriteFile(".hid", "h");
  sandbox.WriteFile("SUB/a.doc", "4444");
  sandbox.WriteFile("SUB/DEEP/b.txt", "55555");
  // The link leads back to the root that contains it, so a /s that followed it would list the same
  // tree again and again.
  std::filesystem::create_directory_symlink(sandbox.root(), sandbox.Path("SUB/loop"));
  const struct {
    const char* line;
    int status;
    const char* out;
  } cases[] = {
      {"dir /b a", 0, "a\na.txt\n"},  // a.*, as DOS reads a name without extension
      {"dir /b", 0, "SUB\na\na.txt\nab.txt\n"},
      {"dir /b /a", 0, ".hid\nSUB\na\na.txt\nab.txt\n"},
      {"dir /b /s a", 0, "C:\\a\nC:\\a.txt\nC:\\SUB\\a.doc\n"},
      // The linked directory is listed but never entered.
      {"dir /s /b *.txt", 0, "C:\\a.txt\nC:\\ab.txt\nC:\\SUB\\DEEP\\b.txt\n"},
      {"dir /b /s loop", 0, "C:\\SUB\\loop\n"},
      {"dir /b none", 1, "File not found\n"},
      {"dir /x", 1, "Invalid switch - /X\n"},
      {"dir /a:h", 1, "Invalid switch - /A:H\n"},
      {"dir/w/o", 1, "Invalid switch - /O\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RunResult result = Hxcmd(sandbox, c.line);
    EXPECT_EQ(result.status, c.status);
    // The whole output is compared, so the order of the names counts as well as their presence.
    EXPECT_EQ(result.out, c.out);
  }

  RunResult tree = Hxcmd(sandbox, "dir /s *.txt");
  EXPECT_NE(tree.out.find(" Directory of C:\\\n\n"), std::string::npos) << tree.out;
  EXPECT_NE(tree.out.find(" Directory of C:\\SUB\\DEEP\n\n"), std::string::npos) << tree.out;
  // The line end in the searched text matters: it keeps the heading of C:\SUB\DEEP, which is
  // expected, from counting as one for C:\SUB.
  EXPECT_EQ(tree.out.find(" Directory of C:\\SUB\n"), std::string::npos)
      << tree.out;  // no match there
  // Three files match in the whole tree: a.txt, ab.txt and b.txt, 2 + 3 + 5 = 10 bytes.
  EXPECT_NE(tree.out.find("Total files listed:\n        3 file(s)             10 bytes\n"),
            std::string::npos)
      << tree.out;
  RunResult wide = Hxcmd(sandbox, "dir /w a");
  EXPECT_NE(wide.out.find("a               a.txt"), std::string::npos) << wide.out;
  // "a" is read as a.*, which gives a and a.txt: 1 + 2 = 3 bytes.
  EXPECT_NE(wide.out.find("        2 file(s)              3 bytes\n"), std::string::npos);
}

// Thirty names are listed: 23 before the pause and 7 after it, too few to fill a second screen, so
// the prompt must appear exactly once.
TEST(Hxcmd, DirPausesAfterEveryScreenful) {
  Sandbox sandbox;
  std::string names;
  // Counting from 10 to 39 gives names of equal length whose sorted order is the order of
  // creation; the split below relies on both.
  for (int i = 10; i < 40; ++i) {
    sandbox.WriteFile("f" + std::to_string(i), "");
    names += "f" + std::to_string(i) + "\n";
  }
  // RunProgram is called directly because Hxcmd has no parameter for input; the "x" is the key
  // that ends the pause.
  RunResult result =
      RunProgram(Program("hxcmd"), {"/c", "dir /p /b"}, sandbox.Env(), sandbox.root(), "x");
  EXPECT_EQ(result.status, 0);
  const size_t split = 23 * 4;  // 23 names of 3 characters and a line end
  EXPECT_EQ(result.out,
            names.substr(0, split) + "Press any key to continue . . .\n" + names.substr(split));
}

// One sandbox serves all the rows, since none of these lines changes a file and a cd does not
// outlast its run. The directory is "MY DIR" so that the cd with blanks tests both the inner blank
// and the letter case.
TEST(Hxcmd, DirectoryMessages) {
  Sandbox sandbox;
  sandbox.MakeDir("MY DIR");
  const struct {
    const char* line;
    int status;
    const char* out;
  } cases[] = {
      {"cd \\nowhere", 1, "Invalid directory\n"},
      {"cd q:\\x", 1, "Invalid drive name\n"},
      {"cd q:", 1, "Invalid drive name\n"},
      {"Q:", 1, "Invalid drive name\n"},
      {"cd", 0, "C:\\\n"},
      {"cd c:", 0, "C:\\\n"},
      // The whole rest of the line is the directory, blanks around it cut.
      {"cd   my dir  ", 0, ""},
      {"nothing_like_this", 1, "Bad command or file name\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RunResult result = Hxcmd(sandbox, c.line);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(Hxcmd, BatchLinesChangeTheDirectoryForTheLinesAfter) {
  Sandbox sandbox;
  sandbox.MakeDir("SUB");
  // mark.txt lands in SUB only if the cd holds for the next line, and top.txt in the root only if
  // "cd\", with no blank, is understood as a command and its argument.
  sandbox.WriteFile(
      "go.bat",
      "@echo off\r\ncd sub\r\necho here >mark.txt\r\nC:\r\ncd\\\r\necho root>top.txt\r\n");
  ASSERT_EQ(Hxcmd(sandbox, "go").status, 0);
  EXPECT_EQ(sandbox.ReadFile("SUB/mark.txt"), "here\r\n");
  EXPECT_EQ(sandbox.ReadFile("top.txt"), "root\r\n");
}

TEST(Hxcmd, PathAndSetReachTheProgramsOfTheRun) {
  Sandbox sandbox;
  // The script writes to an absolute host path, so its result does not depend on the directory it
  // is started in.
  sandbox.WriteFile("bin2/onlyhere",
                    "#!/bin/sh\necho found > '" + sandbox.Path("found.txt") + "'\n");
  sandbox.WriteFile("bin2/showfoo",
                    "#!/bin/sh\nprintf '[%s]\\n' \"$FOO\" >> '" + sandbox.Path("foo.txt") + "'\n");
  // The host starts a script by name only when it has the execute bit.
  chmod(sandbox.Path("bin2/onlyhere").c_str(), 0755);
  chmod(sandbox.Path("bin2/showfoo").c_str(), 0755);
  // showfoo and set each run twice, once with FOO set and once after "set FOO=". The order
  // matters, as the script appends to foo.txt and its two lines are compared in sequence.
  sandbox.WriteFile("go.bat",
                    "@echo off\r\npath C:\\bin2\r\nonlyhere\r\nset FOO=bar\r\nshowfoo\r\n"
                    "set >set.txt\r\nset FOO=\r\nshowfoo\r\nset >unset.txt\r\n");
  RunResult result = Hxcmd(sandbox, "go");
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(sandbox.ReadFile("found.txt"), "found\n");
  EXPECT_EQ(sandbox.ReadFile("foo.txt"), "[bar]\n[]\n");
  // The listing shows the variables as they were given.
  const std::string set = sandbox.ReadFile("set.txt");
  // The line end in front makes this match a whole line, not the tail of a variable whose name
  // ends in FOO.
  EXPECT_NE(set.find("\r\nFOO=bar\r\n"), std::string::npos) << set;
  EXPECT_NE(set.find("PATH=C:\\bin2\r\n"), std::string::npos) << set;
  // The script prints [] for an empty variable as well as for a missing one; this listing is what
  // shows that "set FOO=" removes it.
  EXPECT_EQ(sandbox.ReadFile("unset.txt").find("FOO="), std::string::npos);
}

// The drives are read from HXDRIVES and HOME once, when the run begins: SET
// of either changes the drives of the programs started after it, not those
// of the run itself.
TEST(Hxcmd, DrivesStayForTheRunAndSetReachesTheProgramsStarted) {
  // Both sandboxes hold an a.txt with different text, so what type prints for C:\a.txt tells which
  // root stands for C:.
  Sandbox sandbox, other;
  sandbox.WriteFile("a.txt", "in C\r\n");
  other.WriteFile("a.txt", "in the other\r\n");
  // The first two output files come from the run itself, after both variables were changed;
  // child.txt comes from a second hxcmd, which starts with the new values.
  sandbox.WriteFile("go.bat", "@echo off\r\nset HXDRIVES=C=" + other.root() +
                                  "\r\nset HOME=" + other.root() +
                                  "\r\ncd >where.txt\r\ntype C:\\a.txt >seen.txt\r\n"
                                  "hxcmd /c type C:\\a.txt >child.txt\r\n");
  RunResult result = Hxcmd(sandbox, "go");
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(sandbox.ReadFile("where.txt"), "C:\\\r\n");
  EXPECT_EQ(sandbox.ReadFile("seen.txt"), "in C\r\n");
  EXPECT_NE(sandbox.ReadFile("child.txt").find("in the other"), std::string::npos);
}

TEST(Hxcmd, SetListsTheWholeEnvironment) {
  Sandbox sandbox;
  RunResult result = Hxcmd(sandbox, "set");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("HOME=" + sandbox.root() + "\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("LANG=C.UTF-8\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("HXDRIVES="), std::string::npos) << result.out;
}

// TYPE reads a file's encoding as the viewer does: on a UTF-8 terminal the
// same text in any of the four encodings looks the same; into a file the
// bytes go as they are stored.
TEST(Hxcmd, TypeShowsEveryEncodingAsItsText) {
  const std::string utf8 = Fixture("manpage_ls_ja.txt");
  for (const char* fixture : {"manpage_ls_ja.txt", "manpage_ls_ja.sjis.txt",
                              "manpage_ls_ja.euc-jp.txt", "manpage_ls_ja.utf-16.txt"}) {
    SCOPED_TRACE(fixture);
    Sandbox sandbox;
    sandbox.WriteFile("cat.txt", Fixture(fixture));
    RunResult result = Hxcmd(sandbox, "type cat.txt");
    EXPECT_EQ(result.status, 0);
    // Compared with the UTF-8 fixture whichever file was typed, while the redirected copy below
    // must equal the stored bytes.
    EXPECT_EQ(result.out, utf8);
    EXPECT_EQ(Hxcmd(sandbox, "type cat.txt > copy.txt").status, 0);
    EXPECT_EQ(sandbox.ReadFile("copy.txt"), Fixture(fixture));
  }
  Sandbox sandbox;
  // The lone \xE9 is not valid UTF-8. The text before it must still be read as UTF-8: 9 characters
  // of 3 bytes each make the 27 compared. How the stray byte itself is shown is left open.
  sandbox.WriteFile("memo.txt", "日本語のメモです。\ncaf\xE9\n");
  EXPECT_EQ(Hxcmd(sandbox, "type memo.txt").out.substr(0, 27), "日本語のメモです。");
}

// The rows with "*.txt" and with a plain name differ in one line: copy lists the names just for a
// pattern, even when the device is NUL and shows no text.
TEST(Hxcmd, DevicesNulAndCon) {
  const struct {
    const char* line;
    const char* out;
  } cases[] = {
      {"echo gone > nul", ""},
      {"echo gone >NUL:", ""},
      {"echo gone > nul.txt", ""},
      {"echo gone > \\Nul", ""},
      {"dir >> nul", ""},
      {"type nul", ""},
      {"sort < nul", ""},
      {"sort < a.txt > nul", ""},
      {"echo shown > con", "shown\n"},
      {"type a.txt > CON:", "a text\n"},
      {"sort < a.txt > con", "a text\r\n"},  // a program writes its bytes as they are
      {"copy a.txt con", "a text\n        1 file(s) copied\n"},
      {"copy a.txt Con.Txt", "a text\n        1 file(s) copied\n"},
      {"copy a.txt nul", "        1 file(s) copied\n"},
      {"copy *.txt nul", "a.txt\n        1 file(s) copied\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Sandbox sandbox;
    sandbox.WriteFile("a.txt", "a text\r\n");
    RunResult result = Hxcmd(sandbox, c.line);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    // No file stands for a device.
    std::vector<std::string> names;
    // A device name taken for a file name would leave a second entry here, such as nul.txt.
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.root()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
  }
}

TEST(Hxcmd, ProgramsGetTheirRedirections) {
  Sandbox sandbox;
  // The input is out of order on purpose, so sorted output shows that sort really read it and that
  // its output reached the file.
  sandbox.WriteFile("in.txt", "zeta\nalpha\n");
  // sort is a host program found along PATH.
  ASSERT_EQ(Hxcmd(sandbox, "sort <in.txt >out.txt").status, 0);
  EXPECT_EQ(sandbox.ReadFile("out.txt"), "alpha\nzeta\n");
}

}  // namespace
}  // namespace hx::test
