// Ctrl+C through the terminal stops long work cleanly: the source stays
// whole, the file being written is removed, the status is not 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// 128 plus 2, the number of SIGINT: the status a shell reports for a program that Ctrl+C ended.
constexpr int kInterruptedStatus = 130;

// A text file of about `megabytes` MB of short lines, big enough that the
// work on it lasts well past the moment Ctrl+C is typed.
void WriteBigText(const std::string& host_path, int megabytes) {
  FILE* f = std::fopen(host_path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string line = "abcdefghijklmnopqrstuvwxyz 0123456789 the quick brown fox\r\n";
  // The block grows by whole lines of 59 bytes until it holds at least 1 MiB, so it ends at
  // 1,048,607 bytes, on a line end. Writing it over and over never splits a line.
  std::string block;
  while (block.size() < (1 << 20)) block += line;
  for (int i = 0; i < megabytes; ++i)
    ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), f), block.size());
  std::fclose(f);
}

// Seeks to the end instead of reading, so a file of hundreds of megabytes costs nothing. A file
// that does not open gives -1, which cannot equal the size of a source that was measured before
// the run.
long long SizeOf(const std::string& host_path) {
  FILE* f = std::fopen(host_path.c_str(), "rb");
  if (f == nullptr) return -1;
  std::fseek(f, 0, SEEK_END);
  const long long size = std::ftell(f);
  std::fclose(f);
  return size;
}

TEST(Interrupt, CtrlCStopsHxcutAndRemovesItsWorkFile) {
  Sandbox box;
  WriteBigText(box.Path("BIG.TXT"), 400);
  const long long size = SizeOf(box.Path("BIG.TXT"));
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxcut"), {"BIG.TXT", "/W40"}, box.Env(), box.root()));
  ASSERT_TRUE(pty.WaitForText("Yes or No ?:")) << pty.Screen();
  pty.Send("y");
  // The wait puts Ctrl+C inside the writing. Typed earlier, it would reach the program before
  // there was a work file to remove.
  ASSERT_TRUE(pty.WaitUntil([&] { return box.Exists("_hxcut_.tmp"); }, 20000))
      << "the work file never appeared";
  pty.Send("\x03");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(20000, &status)) << pty.Screen();
  EXPECT_EQ(status, kInterruptedStatus) << pty.Screen();
  EXPECT_EQ(SizeOf(box.Path("BIG.TXT")), size);
  EXPECT_FALSE(box.Exists("_hxcut_.tmp"));
  // No backup may stay behind either: the folder has to look as if the cut had never been started.
  EXPECT_FALSE(box.Exists("_hxcut_.bak"));
  EXPECT_TRUE(pty.CursorVisible());
}

TEST(Interrupt, CtrlCStopsHxcmdCopyAndRemovesThePartCopied) {
  Sandbox box;
  WriteBigText(box.Path("big.txt"), 600);
  const long long size = SizeOf(box.Path("big.txt"));
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxcmd"), {"/c", "copy big.txt copy.txt"}, box.Env(), box.root()));
  // A program that ends by itself also ends this wait, so an early failure shows up in the status
  // check below and not as a timeout.
  ASSERT_TRUE(pty.WaitUntil([&] { return box.Exists("copy.txt") || !pty.Running(); }, 20000));
  pty.Send("\x03");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(20000, &status)) << pty.Screen();
  EXPECT_EQ(status, kInterruptedStatus) << pty.Screen();
  EXPECT_EQ(SizeOf(box.Path("big.txt")), size);
  EXPECT_FALSE(box.Exists("copy.txt")) << SizeOf(box.Path("copy.txt")) << " bytes left";
}

TEST(Interrupt, CtrlCStopsHxplusAndRemovesTheCopyBegun) {
  Sandbox box;
  box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
  box.WriteFile("memo/memo.hpt", ".Memo\r\n");
  WriteBigText(box.Path("BIG.TXT"), 600);
  const long long size = SizeOf(box.Path("BIG.TXT"));
  // hxplus picks the name of the stored copy, so the test counts whatever in the folder is not a
  // .hpt page. The index itself does not count, which makes 0 the value before the run and again
  // after the cleanup.
  auto copies = [&] {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(box.Path("memo")))
      count += e.path().extension() != ".hpt";
    return count;
  };
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxplus"), {"BIG.TXT"}, box.Env(), box.root()));
  ASSERT_TRUE(pty.WaitForText("指定を番号で:")) << pty.Screen();
  pty.Send("0");  // delete the source once stored
  ASSERT_TRUE(pty.WaitForText("キーワード？:")) << pty.Screen();
  pty.Send("\r");
  ASSERT_TRUE(pty.WaitUntil([&] { return copies() > 0 || !pty.Running(); }, 20000));
  pty.Send("\x03");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(20000, &status)) << pty.Screen();
  EXPECT_EQ(status, kInterruptedStatus) << pty.Screen();
  // With the answer "0" a finished run would have deleted the source, so its full size shows that
  // the deletion was not reached.
  EXPECT_EQ(SizeOf(box.Path("BIG.TXT")), size);
  EXPECT_EQ(copies(), 0);
  // The index is compared whole: a line added for the copy that was stopped would leave a button
  // to a file that is gone.
  EXPECT_EQ(box.ReadFile("memo/memo.hpt"), ".Memo\r\n");
}

TEST(Interrupt, CtrlCStopsHxtlsWalkAndRemovesTheTreeBegun) {
  Sandbox box;
  // The start page is tiny and links to the big one, so the walk is still busy when the key
  // arrives.
  box.WriteFile("START.HPT", "Start\r\n<big.hpt>\r\n");
  WriteBigText(box.Path("big.hpt"), 600);
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxtl"), {"START.HPT", "OUT.HPT"}, box.Env(), box.root()));
  ASSERT_TRUE(pty.WaitUntil([&] { return box.Exists("OUT.HPT") || !pty.Running(); }, 20000));
  pty.Send("\x03");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(20000, &status)) << pty.Screen();
  EXPECT_EQ(status, kInterruptedStatus) << pty.Screen();
  EXPECT_FALSE(box.Exists("OUT.HPT"));
}

}  // namespace
}  // namespace hx::test
