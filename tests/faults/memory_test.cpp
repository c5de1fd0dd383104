// Bounded memory on odd pages: hxtl reads each linked page only as far as
// its title and line pieces need, whatever its size, and never waits on a
// device a button names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

constexpr char kGnuTime[] = "/usr/bin/time";
// Far below the size of the big page, far above what the program needs.
constexpr long kPeakKilobytesMax = 64 * 1024;

// A page of `bytes` bytes, a title and then NUL bytes with no line end
// (a sparse file: it takes no room on the disk).
void WriteBigPage(const std::string& host_path, off_t bytes) {
  const int fd = open(host_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "Big\r\n", 5), 5);
  ASSERT_EQ(ftruncate(fd, bytes), 0);
  close(fd);
}

TEST(HxtlMemory, ABigLinkedPageDoesNotGrowMemory) {
  if (access(kGnuTime, X_OK) != 0) GTEST_SKIP() << "GNU time is not installed";
  Sandbox box;
  box.WriteFile("START.HPT", "Start\r\n<big.hpt>\r\n<zero.hpt>\r\n<after.hpt>\r\n");
  box.WriteFile("after.hpt", "After\r\n");
  WriteBigPage(box.Path("big.hpt"), 400L << 20);
  std::filesystem::create_symlink("/dev/zero", box.Path("zero.hpt"));
  const std::string peak_file = box.Path("peak.txt");
  // A sanitizer build keeps freed blocks aside for a while (its quarantine);
  // kept small, the peak is the program's own again.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                   (asan && *asan ? ":" : "") + "quarantine_size_mb=1";
  RunResult r =
      RunProgram(kGnuTime, {"-f", "%M", "-o", peak_file, Program("hxtl"), "START.HPT", "OUT.HPT"},
                 box.Env({asan_options}), box.root(), "", 60000);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::ifstream peak(peak_file);
  long kilobytes = -1;
  peak >> kilobytes;
  EXPECT_GT(kilobytes, 0);
  EXPECT_LT(kilobytes, kPeakKilobytesMax);
  // The walk went past both pages: the big one with its title, the device
  // left out as a page that does not open.
  const std::string out = box.ReadFile("OUT.HPT");
  EXPECT_NE(out.find("<big.hpt>Big"), std::string::npos) << out;
  EXPECT_NE(out.find("<after.hpt>After"), std::string::npos) << out;
  EXPECT_EQ(out.find("zero.hpt"), std::string::npos) << out;
}

}  // namespace
}  // namespace hx::test
