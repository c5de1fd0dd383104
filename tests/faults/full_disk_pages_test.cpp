// The tools that write a page (hxtree, hxfk, hxtl) on a full disk, and hxfk
// stopped by a signal: the previous page stays as it was, a page they began
// is removed, and no 0-byte or half page is left to be shown.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/fault_support.h"
#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;

// Names in `folder` that are neither listed in `expected` nor the filler.
std::vector<std::string> OtherNames(const std::string& folder,
                                    const std::vector<std::string>& expected) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename();
    if (name == "filler" || std::find(expected.begin(), expected.end(), name) != expected.end())
      continue;
    names.push_back(name);
  }
  return names;
}

struct PageCase {
  const char* program;
  std::vector<std::string> args;
  const char* page;  // on the small disk, which is the working folder
  std::string input;
};

TEST(FullDiskPages, ThePreviousPageStaysAndNoBrokenPageIsLeft) {
  const std::vector<PageCase> cases = {
      {"hxtree", {"C:\\DOC\\*.*"}, "hxtree.hpt", "xxxx"},
      {"hxfk", {"key", "C:\\DOC\\*.txt"}, "hxfk.hpt", "yxxx"},
      {"hxtl", {"START.HPT", "OUT.HPT"}, "OUT.HPT", "\rxxx"},
  };
  for (const PageCase& c : cases) {
    for (const bool page_before : {true, false}) {
      SCOPED_TRACE(std::string(c.program) + (page_before ? ", a page before" : ", no page before"));
      Sandbox box;
      SmallDisk disk(box.Path("disk"), 64);
      HX_SKIP_UNLESS_MOUNTED(disk);
      box.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n");
      for (int i = 0; i < 20; ++i)
        box.WriteFile("DOC/f" + std::to_string(i) + ".txt", "a key line\r\n");
      box.WriteFile("disk/START.HPT", "Start\r\n<C:\\DOC\\f0.txt>\r\n");
      std::vector<std::string> expected = {"START.HPT"};
      if (page_before) {
        box.WriteFile(std::string("disk/") + c.page, "the previous page\r\n");
        expected.push_back(c.page);
      }
      disk.Fill();
      const RunResult r =
          RunProgram(Program(c.program), c.args, box.Env(), box.Path("disk"), c.input, 15000);
      EXPECT_NE(r.status, 0) << r.out;
      if (page_before) {
        EXPECT_EQ(box.ReadFile(std::string("disk/") + c.page), "the previous page\r\n");
      }
      EXPECT_EQ(OtherNames(box.Path("disk"), expected), std::vector<std::string>{}) << r.out;
    }
  }
}

TEST(FullDiskPages, APageInAFolderThatTakesNoNewFileIsStillWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  Sandbox box;
  OpenToEveryone(box);
  box.WriteFile("DOC/a.txt", "A\r\n");
  box.WriteFile("OUT/hxtree.hpt", "the previous page\r\n");
  ASSERT_EQ(chown(box.Path("OUT/hxtree.hpt").c_str(), kNobody, kNobody), 0);
  fs::permissions(box.Path("DOC"), fs::perms::all);
  fs::permissions(box.Path("OUT"), fs::perms(0555));
  box.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n");
  fs::permissions(box.Path("hxnav.ini"), fs::perms::all);
  const RunResult r = RunProgram(kSetpriv, AsNobody(Program("hxtree"), {"C:\\DOC\\*.*"}), box.Env(),
                                 box.Path("OUT"), "xxxx");
  EXPECT_NE(r.out.find("Can't execute noviewer.exe"), std::string::npos) << r.out << r.err;
  EXPECT_NE(box.ReadFile("OUT/hxtree.hpt").find("a.txt"), std::string::npos);
  fs::permissions(box.Path("OUT"), fs::perms::all);
}

// hxfk stopped while it searches a file too large to finish: by Ctrl+C
// typed at the terminal, or by SIGTERM.
TEST(StoppedHxfk, LeavesThePreviousPageOrNone) {
  struct {
    const char* name;
    bool by_signal;
    bool page_before;
  } cases[] = {
      {"Ctrl+C, no page before", false, false},
      {"SIGTERM, no page before", true, false},
      {"SIGTERM, a page before", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n");
    box.WriteFile("DOC/a.txt", "key\r\n");
    box.WriteFile("DOC/endless.txt", "");
    ASSERT_EQ(truncate(box.Path("DOC/endless.txt").c_str(), 1L << 40), 0);
    box.WriteFile("DOC/hxtree.hpt", "< a.txt >\r\n< endless.txt >\r\n");
    if (c.page_before) box.WriteFile("DOC/hxfk.hpt", "old\r\n");
    PtySession hxfk;
    ASSERT_TRUE(hxfk.Start(Program("hxfk"), {"key"}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(hxfk.WaitForText("Yes or No")) << hxfk.Screen();
    hxfk.Send("y");
    // A dot for each file begun: the search is in the endless one.
    ASSERT_TRUE(hxfk.WaitForText("..")) << hxfk.Screen();
    if (c.by_signal) {
      ASSERT_EQ(kill(hxfk.Pid(), SIGTERM), 0);
    } else {
      hxfk.Send("\x03");
    }
    int status = -1;
    ASSERT_TRUE(hxfk.WaitExit(20000, &status)) << hxfk.Screen();
    EXPECT_NE(status, 0);
    if (c.page_before) {
      EXPECT_EQ(box.ReadFile("DOC/hxfk.hpt"), "old\r\n");
    } else {
      EXPECT_FALSE(box.Exists("DOC/hxfk.hpt"));
    }
    const std::vector<std::string> expected = {"a.txt", "endless.txt", "hxtree.hpt", "hxfk.hpt"};
    EXPECT_EQ(OtherNames(box.Path("DOC"), expected), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace hx::test
