// A title tree that would outgrow the disk: without any setting hxtl ends the
// tree page after a whole entry while half the disk's free space is still
// free, with its message and status, and never fills the disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <string>

#include "tests/faults/fault_support.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

TEST(TreeBound, TreeNeverFillsTheDisk) {
  Sandbox box;
  SmallDisk disk(box.Path("disk"), 512);
  HX_SKIP_UNLESS_MOUNTED(disk);
  // Five pages that each link to all five: some 1.3 MB of tree.
  for (int i = 1; i <= 5; ++i) {
    std::string page = "Page " + std::to_string(i) + "\r\n";
    for (int j = 1; j <= 5; ++j) page += "<P" + std::to_string(j) + ".HPT>\r\n";
    box.WriteFile("disk/P" + std::to_string(i) + ".HPT", page);
  }
  box.WriteFile("bin/hxnav", "#!/bin/sh\nexit 7\n");
  chmod(box.Path("bin/hxnav").c_str(), 0755);
  struct statvfs before;
  ASSERT_EQ(statvfs(box.Path("disk").c_str(), &before), 0);
  const unsigned long long free_before = before.f_bavail * before.f_frsize;

  RunResult r =
      RunProgram(Program("hxtl"), {"P1.HPT", "T.HPT"},
                 box.Env({"PATH=" + box.Path("bin") + ":/usr/bin:/bin"}), box.Path("disk"));
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  EXPECT_NE(r.out.find("it ends after its last whole entry"), std::string::npos) << r.out;
  const std::string page = box.ReadFile("disk/T.HPT");
  EXPECT_TRUE(page.ends_with("\r\n"));
  EXPECT_GT(page.size(), free_before / 4);
  EXPECT_LE(page.size(), free_before / 2);
}

}  // namespace
}  // namespace hx::test
