// One file is one file: a copy onto the file itself, named through a folder
// link, a second drive, drive Z: or a hard link, is refused as DOS refuses
// it, and the source keeps every byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

constexpr char kData[] = "DATA LINE\r\n";
constexpr char kOntoItself[] = "File cannot be copied onto itself";

// WORK holds a.txt, the folder link d to WORK itself and the hard link h.txt;
// drive D is WORK again. The programs run in the root, on drive C.
class SameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.WriteFile("WORK/a.txt", kData);
    std::filesystem::create_directory_symlink(box_.Path("WORK"), box_.Path("WORK/d"));
    std::filesystem::create_hard_link(box_.Path("WORK/a.txt"), box_.Path("WORK/h.txt"));
  }
  std::vector<std::string> Env() const {
    return box_.Env({"HXDRIVES=C=" + box_.root() + ";D=" + box_.Path("WORK")});
  }
  Sandbox box_;
};

TEST_F(SameFile, HxcmdCopyRefusesEveryOtherNameOfTheSource) {
  std::string host = box_.Path("WORK/a.txt");
  for (char& c : host)
    if (c == '/') c = '\\';
  const std::string names[] = {"C:\\WORK\\d\\a.txt", "D:\\a.txt", "D:\\d\\A.TXT", "WORK\\h.txt",
                               "Z:" + host};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    RunResult r =
        RunProgram(Program("hxcmd"), {"/c", "copy WORK\\a.txt " + name}, Env(), box_.root());
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(kOntoItself), std::string::npos) << r.out;
    EXPECT_EQ(box_.ReadFile("WORK/a.txt"), kData);
  }
}

TEST_F(SameFile, ViewerFileCopyModeRefusesTheSourceOnAnotherDrive) {
  if (!std::filesystem::exists(Program("hxnav"))) GTEST_SKIP() << "hxnav is not built";
  box_.WriteFile("hxnav.ini", "");
  box_.WriteFile("page.hpt", "copy this <WORK\\a.txt>\r\n");
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxnav"), {"C:\\page.hpt"}, Env(), box_.root()));
  ASSERT_TRUE(pty.WaitForText("copy this")) << pty.Screen();
  pty.Send("c");
  ASSERT_TRUE(pty.WaitForText("Copy WORK\\a.txt to")) << pty.Screen();
  pty.Send("D:\\a.txt\r");
  ASSERT_TRUE(pty.WaitForText("----- OK ?  Yes or No ?:")) << pty.Screen();
  pty.Send("y");
  EXPECT_TRUE(pty.WaitForText(kOntoItself)) << pty.Screen();
  EXPECT_EQ(box_.ReadFile("WORK/a.txt"), kData);
}

TEST_F(SameFile, HxmoveIntoALinkToTheSourceFolderKeepsTheSource) {
  box_.WriteFile("tags.hpt", "<WORK\\a.txt>\r\n");
  for (const char* destination : {"C:\\WORK\\d", "D:\\"}) {
    SCOPED_TRACE(destination);
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxmove"), {"tags.hpt", destination, "/go"}, Env(), box_.root()));
    ASSERT_TRUE(pty.WaitForText("Yes or No:")) << pty.Screen();
    pty.Send("y");
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
    EXPECT_EQ(status, 2) << pty.Screen();
    EXPECT_EQ(box_.ReadFile("WORK/a.txt"), kData);
  }
}

TEST_F(SameFile, HxcutKeepsASourceThatIsItsBackupUnderAnotherName) {
  // Deleting the old backup would delete the source itself. (hxcut works in
  // its current folder, here drive D.)
  box_.WriteFile("WORK/_hxcut_.bak", kData);
  RunResult r = RunProgram(Program("hxcut"), {"d\\_hxcut_.bak"}, Env(), box_.Path("WORK"), "yx");
  EXPECT_EQ(box_.ReadFile("WORK/_hxcut_.bak"), kData) << r.out;
  EXPECT_NE(r.out.find("同じ名前です"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace hx::test
