// hxtree run as a program: the page it writes and its messages. The viewer is
// replaced by "echo" where only the page matters, so the hand-over shows as
// the argument echo prints.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// The sandbox root plays drive C: a file written to WORK/A.TXT is listed as C:\WORK\A.TXT. Tests
// that need other settings overwrite hxnav.ini before they call Run.
class HxtreeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.WriteFile("hxnav.ini", "hxnav=echo\r\nhxtree=C:\\OUT\\TREE.HPT\r\n");
    // The page's directory has to exist beforehand; a page path in a missing one makes hxtree
    // fail, as FailuresOfThePageAndTheViewer shows.
    sandbox_.MakeDir("OUT");
  }
  RunResult Run(const std::vector<std::string>& args, const std::string& cwd = "WORK") {
    return RunProgram(Program("hxtree"), args, sandbox_.Env(), sandbox_.Path(cwd));
  }
  std::string Page() { return sandbox_.ReadFile("OUT/TREE.HPT"); }
  // Creates the file empty, since resize_file needs an existing one, then stretches it, so that a
  // size of 12 million bytes needs no such content written.
  void WriteSized(const std::string& relative, size_t size) {
    sandbox_.WriteFile(relative, "");
    std::filesystem::resize_file(sandbox_.Path(relative), size);
  }

  // GoogleTest builds a new fixture for each test, so each starts with its own Sandbox object.
  Sandbox sandbox_;
};

// Sizes are cut to whole thousands, 12345 to 12k and 800 to 0k. Names are bare because the
// directory listed is also the current one.
TEST_F(HxtreeProgram, ListsOneDirectoryWithBareNames) {
  WriteSized("WORK/README.TXT", 12345);
  WriteSized("WORK/NOTE.HPT", 800);
  RunResult r = Run({});
  // The directory search gives names in name order.
  EXPECT_EQ(Page(),
            "\r\n----------C:\\WORK\\\r\n"
            "      0k< NOTE.HPT >\r\n"
            "     12k< README.TXT >\r\n");
  EXPECT_EQ(r.status, 0);
  // The setting names the page as C:\OUT\TREE.HPT, but echo receives the host's path: the argument
  // is translated at the hand-over.
  EXPECT_NE(r.out.find(sandbox_.Path("OUT/TREE.HPT")), std::string::npos) << r.out;
}

// The same files as in the test before, so the pages differ only by /s: the heading begins with a
// "." in place of its first dash, and each name carries its directory.
TEST_F(HxtreeProgram, SubdirectoryListingCarriesFullPaths) {
  WriteSized("WORK/README.TXT", 12345);
  WriteSized("WORK/NOTE.HPT", 800);
  Run({"/s"});
  EXPECT_EQ(Page(),
            "\r\n.---------C:\\WORK\\\r\n"
            "      0k< C:\\WORK\\NOTE.HPT >\r\n"
            "     12k< C:\\WORK\\README.TXT >\r\n");
}

// A thousand is 1000 bytes, not 1024, and the rest is dropped, never rounded up: 999 gives 0k,
// 1000 gives 1k and 12345678 gives 12345k. The number is right-aligned in seven columns.
TEST_F(HxtreeProgram, SizesInThousands) {
  WriteSized("WORK/A0", 0);
  WriteSized("WORK/B999", 999);
  WriteSized("WORK/C1000", 1000);
  WriteSized("WORK/DBIG", 12345678);
  Run({});
  EXPECT_EQ(Page(),
            "\r\n----------C:\\WORK\\\r\n"
            // Names without a "." get one, so that Enter opens them as pages.
            "      0k< A0. >\r\n      0k< B999. >\r\n      1k< C1000. >\r\n  12345k< DBIG. >\r\n");
}

// DEEP follows A directly, ahead of A's sibling B. EMPTY gets no heading, because a heading
// appears only for a directory with a file line.
TEST_F(HxtreeProgram, TreeIsDepthFirstAndSkipsHiddenAndLinkedDirectories) {
  sandbox_.WriteFile("WORK/TOP.TXT", "t");
  sandbox_.WriteFile("WORK/.SECRET", "hidden file");
  sandbox_.WriteFile("WORK/A/IN_A.TXT", "a");
  sandbox_.WriteFile("WORK/A/DEEP/IN_DEEP.TXT", "d");
  sandbox_.WriteFile("WORK/B/IN_B.TXT", "b");
  sandbox_.WriteFile("WORK/.HID/IN_HID.TXT", "h");
  sandbox_.MakeDir("WORK/EMPTY");
  // A link back up would loop for ever if it were entered; as a directory it
  // gets no file line either.
  std::filesystem::create_directory_symlink(sandbox_.Path("WORK"), sandbox_.Path("WORK/A/LOOP"));
  Run({"/s"});
  EXPECT_EQ(Page(),
            "\r\n.---------C:\\WORK\\\r\n      0k< C:\\WORK\\TOP.TXT >\r\n"
            "\r\n.---------C:\\WORK\\A\\\r\n      0k< C:\\WORK\\A\\IN_A.TXT >\r\n"
            "\r\n.---------C:\\WORK\\A\\DEEP\\\r\n      0k< C:\\WORK\\A\\DEEP\\IN_DEEP.TXT >\r\n"
            "\r\n.---------C:\\WORK\\B\\\r\n      0k< C:\\WORK\\B\\IN_B.TXT >\r\n");
}

// The link's target exists and holds a file, yet without /s the link gets no line, just as a real
// subdirectory would get none.
TEST_F(HxtreeProgram, LinkedDirectoryIsNoFile) {
  sandbox_.WriteFile("WORK/F.TXT", "f");
  sandbox_.WriteFile("DOC/D.TXT", "d");
  std::filesystem::create_directory_symlink(sandbox_.Path("DOC"), sandbox_.Path("WORK/LINKED"));
  Run({});
  EXPECT_EQ(Page(), "\r\n----------C:\\WORK\\\r\n      0k< F.TXT >\r\n");
}

// The pattern picks files, not the directories to enter: SUB does not match *.C and is still
// walked. WORK has no match of its own, so its heading is missing.
TEST_F(HxtreeProgram, PatternAppliesAtEveryLevelEvenWhenTopHasNoMatch) {
  sandbox_.WriteFile("WORK/TOP.TXT", "t");
  sandbox_.WriteFile("WORK/SUB/X.C", "x");
  sandbox_.WriteFile("WORK/SUB/Y.TXT", "y");
  Run({"*.C", "/s"});
  EXPECT_EQ(Page(), "\r\n.---------C:\\WORK\\SUB\\\r\n      0k< C:\\WORK\\SUB\\X.C >\r\n");
}

TEST_F(HxtreeProgram, PathFormsAndTheFullPathFlag) {
  sandbox_.WriteFile("WORK/W.TXT", "w");
  sandbox_.WriteFile("WORK/日本.TXT", "j");
  sandbox_.WriteFile("DOC/D.TXT", "d");
  struct Case {
    std::vector<std::string> args;
    std::string cwd;
    std::string page;
  };
  // The cases share one sandbox and one page file, so each run has to replace the page of the run
  // before. In the first, hxnav.ini is the only file directly in the root; WORK, DOC and OUT are
  // directories and get no line.
  const Case cases[] = {
      // A single backslash: the root without a drive letter, so full paths.
      {{"\\"}, "WORK", "\r\n----------\\\r\n      0k< \\hxnav.ini >\r\n"},
      // At the root of C every path on C lies below it: bare names.
      {{"C:\\DOC\\"}, "", "\r\n----------C:\\DOC\\\r\n      0k< D.TXT >\r\n"},
      {{"C:\\DOC\\"}, "WORK", "\r\n----------C:\\DOC\\\r\n      0k< C:\\DOC\\D.TXT >\r\n"},
      // A relative word with a final backslash lists that directory.
      {{"DOC\\"}, "", "\r\n----------C:\\DOC\\\r\n      0k< D.TXT >\r\n"},
      // A Japanese name given on the command line is listed by that name.
      {{"日本.TXT"},
       "WORK",
       "\r\n----------C:\\WORK\\\r\n      0k< " + Sjis("日本.TXT") + " >\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " in " + c.cwd);
    Run(c.args, c.cwd);
    EXPECT_EQ(Page(), c.page);
  }
}

// With its final backslash the path down to the D directory has 8 + 30 + 1 = 39 characters and is
// listed; the one down to E has 39 + 30 + 1 = 70 and is refused. Z, which comes later in the walk,
// shows that a refusal skips only that directory.
TEST_F(HxtreeProgram, TooLongSearchPathIsRefusedAndTheWalkGoesOn) {
  std::string deep = "WORK/" + std::string(30, 'D') + "/" + std::string(30, 'E');
  sandbox_.WriteFile(deep + "/LOST.TXT", "x");
  sandbox_.WriteFile("WORK/" + std::string(30, 'D') + "/NEAR.TXT", "n");
  sandbox_.WriteFile("WORK/Z/LAST.TXT", "z");
  RunResult r = Run({"/s"});
  std::string d = "C:\\WORK\\" + std::string(30, 'D') + "\\";
  EXPECT_EQ(Page(), "\r\n.---------" + d + "\r\n      0k< " + d + "NEAR.TXT >\r\n" +
                        "\r\n.---------C:\\WORK\\Z\\\r\n      0k< C:\\WORK\\Z\\LAST.TXT >\r\n");
  // The refusal goes to the console; the exact comparison above shows that the page holds no trace
  // of it.
  EXPECT_NE(r.out.find("Path name too long, not listed: " + d + std::string(30, 'E')),
            std::string::npos)
      << r.out;
}

TEST_F(HxtreeProgram, ManyThreadsWriteTheOnePage) {
  // Levels of uneven size and depth, two refused paths, a linked and a hidden
  // directory, and a name only a UTF-8 page holds, late in the walk.
  for (int a = 0; a < 6; ++a) {
    // The number of files grows with b: A4/B3 gets 40 * 3 = 120, F0 to F119, while each B0 holds
    // only the empty C/D. A0 has no B directory at all.
    for (int b = 0; b < a; ++b) {
      const std::string dir = "WORK/A" + std::to_string(a) + "/B" + std::to_string(b);
      for (int f = 0; f < 40 * b; ++f) sandbox_.WriteFile(dir + "/F" + std::to_string(f), "x");
      sandbox_.MakeDir(dir + "/C/D");
    }
    // Each A directory also gets a branch of two long names, whose search path is meant to be
    // refused, so that console messages arise in several levels.
    sandbox_.WriteFile("WORK/A" + std::to_string(a) + "/" + std::string(30 + a, 'L') + "/" +
                           std::string(30, 'M') + "/LOST.TXT",
                       "x");
  }
  sandbox_.WriteFile("WORK/.HID/IN.TXT", "h");
  // This Hangul syllable has no CP932 form, and Z sorts after the A directories, so the page
  // already holds many lines when the name turns up.
  sandbox_.WriteFile("WORK/Z/\uD55C.TXT", "k");
  std::filesystem::create_directory_symlink(sandbox_.Path("WORK/A5"),
                                            sandbox_.Path("WORK/A2/LINK"));
  std::string one_page, one_out;
  for (const char* threads : {"1", "3", "16"}) {
    SCOPED_TRACE(threads);
    std::vector<std::string> env = sandbox_.Env();
    // The thread count is passed through the environment, which is why this test calls RunProgram
    // itself: Run always passes the plain sandbox environment.
    env.push_back(std::string("HXTREE_THREADS=") + threads);
    RunResult r = RunProgram(Program("hxtree"), {"/s"}, env, sandbox_.Path("WORK"));
    // The round with one thread supplies the reference, and the rounds with 3 and 16 must equal it
    // byte for byte. The three searches make sure the reference really holds a large level, the
    // UTF-8 name and a refusal, so that equal but empty results cannot pass.
    if (one_page.empty()) {
      one_page = Page();
      one_out = r.out;
      EXPECT_NE(one_page.find("A4\\B3\\F119"), std::string::npos);
      EXPECT_NE(one_page.find("\uD55C.TXT"), std::string::npos);
      EXPECT_NE(one_out.find("not listed: C:\\WORK\\A5\\"), std::string::npos) << one_out;
      continue;
    }
    EXPECT_EQ(Page(), one_page);
    EXPECT_EQ(r.out, one_out);  // the refusals in walk order too
  }
}

// Two ways to find nothing: a pattern without a match in a directory that exists, and a directory
// that does not. In both the page is created and closed before the lines are counted, so it exists
// without even a heading.
TEST_F(HxtreeProgram, NothingFoundLeavesAnEmptyPage) {
  sandbox_.WriteFile("WORK/A.TXT", "a");
  for (const char* word : {"*.XYZ", "C:\\NOWHERE\\"}) {
    SCOPED_TRACE(word);
    RunResult r = Run({word});
    EXPECT_NE(r.out.find("File not found."), std::string::npos) << r.out;
    EXPECT_TRUE(sandbox_.Exists("OUT/TREE.HPT"));
    EXPECT_EQ(Page(), "");
  }
}

TEST_F(HxtreeProgram, FailuresOfThePageAndTheViewer) {
  sandbox_.WriteFile("WORK/A.TXT", "a");
  sandbox_.WriteFile("hxnav.ini", "hxtree=C:\\NODIR\\T.HPT\n");
  RunResult r = Run({});
  // Creating the page fails before the walk starts, so the message for an empty listing must not
  // appear as well.
  EXPECT_EQ(r.out.find("File not found."), std::string::npos);
  EXPECT_NE(r.out.find("Can't open temporaly file"), std::string::npos) << r.out;

  sandbox_.WriteFile("hxnav.ini", "hxtree=C:\\OUT\\TREE.HPT\nhxnav=noviewer.exe\n");
  r = Run({});
  EXPECT_NE(r.out.find("Can't execute noviewer.exe."), std::string::npos) << r.out;
  // The page is complete before the viewer is tried, so a viewer that cannot be started does not
  // cost the listing.
  EXPECT_EQ(Page(), "\r\n----------C:\\WORK\\\r\n      0k< A.TXT >\r\n");
}

// The 3100 file lines plus the blank line and the heading above them make the 3102 lines reported.
TEST_F(HxtreeProgram, ListingTooBigForTheViewerNamesTheKeyBeforeTheHandOver) {
  for (int i = 0; i < 3100; ++i) sandbox_.WriteFile("WORK/F" + std::to_string(i) + ".TXT", "");
  RunResult r = Run({});
  EXPECT_NE(r.out.find("C:\\OUT\\TREE.HPT- holds"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3102 lines"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pagelimit="), std::string::npos) << r.out;
  // The hand-over follows all the same.
  EXPECT_NE(r.out.find(sandbox_.Path("OUT/TREE.HPT")), std::string::npos) << r.out;

  // A pagelimit of 0 turns the warning off; the page is as long as before and is still handed
  // over.
  sandbox_.WriteFile("hxnav.ini", "hxnav=echo\r\nhxtree=C:\\OUT\\TREE.HPT\r\npagelimit=0\r\n");
  r = Run({});
  EXPECT_EQ(r.out.find("pagelimit="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(sandbox_.Path("OUT/TREE.HPT")), std::string::npos) << r.out;
}

// A drive letter without a backslash after the colon is not taken as a path, with or without a
// name behind it, and gets the help as /? does.
TEST_F(HxtreeProgram, HelpForQuestionMarkAndDriveWithoutBackslash) {
  sandbox_.WriteFile("WORK/A.TXT", "a");
  for (const char* word : {"/?", "C:", "C:DOC"}) {
    SCOPED_TRACE(word);
    RunResult r = Run({word});
    EXPECT_NE(r.out.find("----------------------Hxtree help"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hxtree path [/s][/?]"), std::string::npos);
    // The program writes these two wide spaces as CP932 bytes; they are found here as UTF-8, so
    // the console output is converted on its way out.
    EXPECT_NE(r.out.find("    /s\u3000\u3000include sub directory"), std::string::npos);
    EXPECT_NE(r.out.find("Ex:hxtree c:\\*.* /s"), std::string::npos);
    EXPECT_NE(r.out.find("----------------------help end"), std::string::npos);
    // Help ends the run before the page is created, so asking for it leaves no file behind.
    EXPECT_FALSE(sandbox_.Exists("OUT/TREE.HPT"));
  }
}

}  // namespace
}  // namespace hx::test
