/*
 * Runs the DOS path functions against real folders and the process's own working directory. Drive
 * C: stands for the root of a temporary sandbox and Z: for the host's "/", so one test can cross
 * drives. The fixture sets this up anew for its tests, which then move about with
 * DosChangeDirectory and DosSetDrive and compare the DOS view with host paths. Splitting a path
 * and formatting a time need no sandbox and run without the fixture.
 */
#include "dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "dos_file.h"
#include "env.h"
#include "platform.h"
#include "tests/support/sandbox.h"

namespace hx {
namespace {

class DosPathTest : public ::testing::Test {
 protected:
  test::Sandbox sandbox_;
  // Built from sandbox_, so it has to be declared after it: members are constructed in order of
  // declaration and destroyed in reverse.
  test::SandboxProcessEnv env_{sandbox_};
};

TEST_F(DosPathTest, AbsolutePathsFoldDotsAndTakeTheCurrentDirectory) {
  sandbox_.MakeDir("DOC/SUB");
  ASSERT_TRUE(DosChangeDirectory("C:\\DOC"));
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"A.HPT", "C:\\DOC\\A.HPT"},
      {"SUB\\A.HPT", "C:\\DOC\\SUB\\A.HPT"},
      {"c:a.hpt", "C:\\DOC\\a.hpt"},
      {"\\X\\Y", "C:\\X\\Y"},
      {"..\\B", "C:\\B"},
      {"..\\..\\..\\B", "C:\\B"},
      {"C:/DOC/./SUB//A", "C:\\DOC\\SUB\\A"},
      {"", "C:\\DOC"},
      {"C:\\", "C:\\"},
      {"SUB\\", "C:\\DOC\\SUB"},
      {"z:\\tmp", "Z:\\tmp"},
      {"Z:x", "Z:\\x"},
  };
  // This is "C:\DOC", the real current path, so both functions must agree on every row. The two Z:
  // rows name another drive and make DosAbsolutePathFrom fall back to DosAbsolutePath; Z: has no
  // remembered directory yet, so "Z:x" starts at its root.
  const std::string here = DosCurrentPath();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(DosAbsolutePath(c.in), c.out);
    EXPECT_EQ(DosAbsolutePathFrom(here, c.in), c.out);
  }
  // The backslash inside 表 is no separator.
  EXPECT_EQ(DosAbsolutePath("\\\x95\x5C\\x"), "C:\\\x95\x5C\\x");
  // The current directory given is the one taken, the root included.
  EXPECT_EQ(DosAbsolutePathFrom("C:\\ELSE", "..\\A.HPT"), "C:\\A.HPT");
  // The small "c" folds to the drive of the given path, so "c:" is dropped and \ELSE is the base,
  // although the process is in \DOC and ELSE does not exist.
  EXPECT_EQ(DosAbsolutePathFrom("C:\\ELSE", "c:A.HPT"), "C:\\ELSE\\A.HPT");
  // The "\" left after "C:" splits into no components, so no empty one gets in front of A.HPT.
  EXPECT_EQ(DosAbsolutePathFrom("C:\\", "A.HPT"), "C:\\A.HPT");
}

TEST_F(DosPathTest, MixedCaseFindsTheExistingHostFile) {
  sandbox_.WriteFile("Doc/Notes.hpt", "x");
  // No entry is named DOC as written, so the walk goes component by component: MatchEntry turns
  // DOC into Doc, then NOTES.HPT into Notes.hpt inside it.
  EXPECT_EQ(DosToHostPath("C:\\DOC\\NOTES.HPT"), sandbox_.Path("Doc/Notes.hpt"));
  EXPECT_EQ(DosToHostPath("c:\\doc\\notes.hpt"), sandbox_.Path("Doc/Notes.hpt"));
  // A new name keeps its case as written, below the existing folder's real name.
  EXPECT_EQ(DosToHostPath("C:\\DOC\\New\\File.TXT"), sandbox_.Path("Doc/New/File.TXT"));
  EXPECT_TRUE(DosExists("C:\\doc\\NOTES.hpt"));
  // A final dot means "no extension", as on DOS.
  sandbox_.WriteFile("Doc/README", "r");
  // No entry is called "readme.", so the name is cut after its last character that is not a dot
  // and "readme" is matched, which finds README.
  EXPECT_EQ(DosToHostPath("C:\\DOC\\readme."), sandbox_.Path("Doc/README"));
  // Neither "none." nor "none" exists, so the name keeps its dot as written.
  EXPECT_EQ(DosToHostPath("C:\\DOC\\none."), sandbox_.Path("Doc/none."));
}

TEST_F(DosPathTest, ShiftJisNameFindsItsUtf8HostFile) {
  std::string utf8_name = "表計算.hpt";  // 表 ends in the byte 0x5C in Shift-JIS
  sandbox_.WriteFile("文書/" + utf8_name, "data");
  std::string dos = "C:\\" + test::Sjis("文書") + "\\" + test::Sjis(utf8_name);
  // The path is split by whole characters before conversion to UTF-8; a split by bytes would cut 表
  // in two at its second byte.
  EXPECT_EQ(DosToHostPath(dos), sandbox_.Path("文書/" + utf8_name));
  std::string data;
  ASSERT_TRUE(ReadWholeFile(dos, &data, 100));
  EXPECT_EQ(data, "data");
  EXPECT_EQ(HostToDosPath(sandbox_.Path("文書/" + utf8_name)), dos);
}

TEST_F(DosPathTest, PathsAsWrittenStayRelativeWhereTheyCan) {
  // A relative path of plain components keeps its case and stays relative
  // to the host's current directory; dots, a drive or a leading separator
  // make it absolute from the drive's root.
  sandbox_.MakeDir("DOC");
  // Moves the host working directory into DOC, which is why ".\A" and "C:A" below come out under
  // DOC, while "\X\Y" still starts at the sandbox root.
  ASSERT_TRUE(DosChangeDirectory("C:\\DOC"));
  struct Case {
    std::string in;
    std::string out;
  };
  // Dots count only when they are a whole component: "..A" and "b.." are ordinary names. SUB is
  // not created, as ".." is folded in the text without looking at the disk.
  const Case cases[] = {
      {"SUB\\A.HPT", "SUB/A.HPT"},
      {"Sub//a.hpt\\", "Sub/a.hpt"},
      {"..A\\b..", "..A/b.."},
      {test::Sjis("表") + "\\A", "表/A"},  // 表 ends in the byte 0x5C
      {"&#xD55C;\\A&B", "한/A&B"},         // an escape stands for its character
      {".\\A", sandbox_.Path("DOC/A")},
      {"SUB\\..\\A", sandbox_.Path("DOC/A")},
      {"A\\.", sandbox_.Path("DOC/A")},
      {"C:A", sandbox_.Path("DOC/A")},
      {"\\X\\Y", sandbox_.Path("X/Y")},
  };
  for (const Case& c : cases) EXPECT_EQ(DosToHostPathAsWritten(c.in), c.out) << c.in;
}

TEST_F(DosPathTest, FilesOfOneFolderGetTheFolderOfTheirOwnPath) {
  // Names of one folder after another, as a folder's listing opens them:
  // each path gives its own folder, however the one before was spelt.
  struct Case {
    std::string in;
    std::string out;
  };
  // The order of the rows matters, as the folder met last is kept per thread under its spelling.
  // "C:\DOC\..\X" is worked out for B and reused for C, whereas "c:\doc" differs from "C:\DOC" and
  // is worked out afresh. "C:\A" has the folder "C:", which must mean the root and not the current
  // directory of C:. A last component of "..", or one with "&", takes the general way round.
  const Case cases[] = {
      {"C:\\DOC\\A.HPT", sandbox_.Path("DOC/A.HPT")},
      {"C:\\DOC\\README.", sandbox_.Path("DOC/README.")},
      {"C:\\DOC\\b..", sandbox_.Path("DOC/b..")},
      {"c:\\doc\\A", sandbox_.Path("doc/A")},
      {"C:\\DOC\\..\\X\\B", sandbox_.Path("X/B")},
      {"C:\\DOC\\..\\X\\C", sandbox_.Path("X/C")},
      {"C:\\DOC\\.\\D", sandbox_.Path("DOC/D")},
      {"C:\\A", sandbox_.Path("A")},
      {"C:\\DOC\\A&B", sandbox_.Path("DOC/A&B")},
      {"C:\\DOC\\&#xD55C;", sandbox_.Path("DOC/한")},
      {"C:\\" + test::Sjis("表") + "\\A", sandbox_.Path("表/A")},
      {"C:\\" + test::Sjis("表") + "\\B", sandbox_.Path("表/B")},
      {"C:\\DOC\\..", sandbox_.root()},
      {"C:\\DOC\\A.HPT", sandbox_.Path("DOC/A.HPT")},
  };
  // "README." keeps its dot here, unlike in DosToHostPath, because no entry is looked up.
  for (const Case& c : cases) EXPECT_EQ(DosToHostPathAsWritten(c.in), c.out) << c.in;
}

TEST_F(DosPathTest, HostPathsBackToDosPaths) {
  EXPECT_EQ(HostToDosPath(sandbox_.root()), "C:\\");
  // Folded as text before a drive is sought: "a" goes with "..", and none of these folders has to
  // exist.
  EXPECT_EQ(HostToDosPath(sandbox_.root() + "/a/../b/./c"), "C:\\b\\c");
  // The root of Z: is "/", so it covers what lies outside the sandbox; inside, C: wins with the
  // longer root.
  EXPECT_EQ(HostToDosPath("/usr//bin"), "Z:\\usr\\bin");
  EXPECT_EQ(HostToDosPath("/"), "Z:\\");
  EXPECT_EQ(HostToDosPath("relative/x"), std::nullopt);
  EXPECT_EQ(HostToDosPath(sandbox_.root() + "/a\\b"), std::nullopt);
  // Each byte that is not UTF-8 gets an escape of its own, 0xDC00 plus the byte: 0xFF gives DCFF
  // and 0xFE gives DCFE.
  EXPECT_EQ(HostToDosPath(sandbox_.root() + "/\xff\xfe"), "C:\\&#xDCFF;&#xDCFE;");  // not UTF-8
  EXPECT_EQ(HostToDosPath(sandbox_.root() + "/한/x"), "C:\\&#xD55C;\\x");
  EXPECT_EQ(DosToHostPath("Q:\\x"), "");  // unmapped drive
}

TEST_F(DosPathTest, CurrentDriveAndDirectoryFollowTheHostCwd) {
  sandbox_.MakeDir("DOC/SUB");
  EXPECT_EQ(DosCurrentPath(), "C:\\");
  EXPECT_EQ(DosCurrentDrive(), 'C');
  ASSERT_TRUE(DosChangeDirectory("doc\\sub"));
  // Capitals although "doc\sub" was typed: for the current drive the path is read back from
  // getcwd, which gives the names on disk.
  EXPECT_EQ(DosCurrentPath(), "C:\\DOC\\SUB");
  char* cwd = getcwd(nullptr, 0);
  EXPECT_EQ(std::string(cwd), sandbox_.Path("DOC/SUB"));
  free(cwd);
  // The directory is checked before chdir, so a failed change leaves the current path as it was.
  EXPECT_FALSE(DosChangeDirectory("C:\\MISSING"));
  EXPECT_EQ(DosCurrentPath(), "C:\\DOC\\SUB");
}

TEST_F(DosPathTest, OtherDrivesKeepTheirOwnCurrentDirectory) {
  sandbox_.MakeDir("DOC");
  // cd on a drive that is not current changes only that drive's directory.
  ASSERT_TRUE(DosChangeDirectory("Z:\\tmp"));
  EXPECT_EQ(DosCurrentPath(), "C:\\");
  // For a drive that is not current the directory is remembered as text, not read from the host.
  EXPECT_EQ(DosCurrentDirectory('Z'), "\\tmp");
  ASSERT_TRUE(DosChangeDirectory("C:\\DOC"));
  // Leaving C: stores its "\DOC" and moves the working directory to the one remembered for Z:, so
  // the way back to C: can restore it.
  ASSERT_TRUE(DosSetDrive('z'));
  EXPECT_EQ(DosCurrentPath(), "Z:\\tmp");
  EXPECT_EQ(DosCurrentDirectory('C'), "\\DOC");
  ASSERT_TRUE(DosSetDrive('C'));
  EXPECT_EQ(DosCurrentPath(), "C:\\DOC");
  EXPECT_FALSE(DosSetDrive('Q'));
  EXPECT_EQ(DosCurrentPath(), "C:\\DOC");
}

TEST_F(DosPathTest, DriveMapIsReadOnceForTheRun) {
  test::Sandbox other;
  // This first lookup builds the map; the change of HXDRIVES below then comes too late to be seen.
  ASSERT_EQ(DosToHostPath("C:\\x"), sandbox_.root() + "/x");
  setenv("HXDRIVES", ("C=" + sandbox_.root() + ";D=" + other.root()).c_str(), 1);
  EXPECT_EQ(DriveMap::Current().Find('D'), nullptr);
  EXPECT_EQ(DosToHostPath("D:\\x"), "");
  // A sandbox set up anew reads it again.
  ResetDriveMapForTesting();
  // The reset replaces the whole state: remembered directories of other drives are gone, and a
  // DriveMapping pointer taken earlier is no longer valid.
  ASSERT_NE(DriveMap::Current().Find('D'), nullptr);
  EXPECT_EQ(DriveMap::Current().Find('D')->host_root, other.root());
  EXPECT_EQ(DosToHostPath("D:\\x"), other.root() + "/x");
}

TEST(SplitDosPath, AtTheLastRealBackslash) {
  struct Case {
    std::string path, dir, file;
  } cases[] = {
      {"C:\\DOC\\A.HPT", "C:\\DOC", "A.HPT"},
      {"A.HPT", "", "A.HPT"},
      {"C:\\A.HPT", "C:", "A.HPT"},
      {"C:\\DOC\\", "C:\\DOC", ""},
      {"C:\\\x95\x5C", "C:", "\x95\x5C"},
      {"\\\x95\x5C\\\x95\x5C.txt", "\\\x95\x5C", "\x95\x5C.txt"},
  };
  // In "C:\" plus 表 the cut falls at index 2, as the later 0x5C is the second byte of a character.
  // A path ending in a backslash gives an empty file name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PathParts parts = SplitDosPath(c.path);
    EXPECT_EQ(parts.directory, c.dir);
    EXPECT_EQ(parts.file, c.file);
  }
}

TEST_F(DosPathTest, EntryWordsAndHxnav) {
  sandbox_.WriteFile("notes/a.hpt", "x");
  EXPECT_EQ(EntryWordToDos(sandbox_.Path("notes/a.hpt")), "C:\\notes\\a.hpt");
  EXPECT_EQ(EntryWordToDos(sandbox_.Path("notes")), "C:\\notes");
  struct Case {
    std::string word, dos;
  } kept[] = {
      {"/s", "/s"},
      {"/?", "/?"},
      {"/W20", "/W20"},
      {"/usr", "/usr"},
      {sandbox_.Path("missing/x"), sandbox_.Path("missing/x")},
      {"a.hpt", "a.hpt"},
      {"表", test::Sjis("表")},
  };
  // Words expected back without becoming DOS paths: switches, "/usr" even where that folder
  // exists, and a full path to a missing file. A plain word is still converted to Shift-JIS.
  for (const Case& c : kept) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(EntryWordToDos(c.word), c.dos);
  }
  EXPECT_EQ(GetEnvironment("HXNAV"), "C:\\hxnav.ini");
  setenv("HX_TEST_VALUE", "表", 1);
  EXPECT_EQ(GetEnvironment("HX_TEST_VALUE"), test::Sjis("表"));
  unsetenv("HX_TEST_VALUE");
  // Unlike the drive map, the environment is read at each call, so setting and unsetting show at
  // once.
  EXPECT_EQ(GetEnvironment("HX_TEST_VALUE"), std::nullopt);
}

TEST(CtimeText, FormatsLikeCtime) {
  // Fixes the zone so that the expected texts do not depend on the machine.
  setenv("TZ", "UTC0", 1);
  EXPECT_EQ(CtimeText(0), "Thu Jan  1 00:00:00 1970\n");
  EXPECT_EQ(CtimeText(1797733220), "Sun Dec 20 02:20:20 2026\n");
  LocalTime t = ToLocalTime(1797733220);
  EXPECT_EQ(t.year, 2026);
  // Months count from 1 and weekdays from 0 for Sunday.
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.weekday, 0);
  // In TZ a minus sign means east of Greenwich, so time 0 reads 09:00. The new zone must take
  // effect between two calls in one process.
  setenv("TZ", "JST-9", 1);
  EXPECT_EQ(CtimeText(0), "Thu Jan  1 09:00:00 1970\n");
  unsetenv("TZ");
}

}  // namespace
}  // namespace hx
