// The temporary drive of the fuzz targets.
#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "drive_map.h"

namespace hx::fuzz {
namespace {

std::string g_base;  // removed at exit

void RemoveBase() {
  std::error_code ignored;
  if (!g_base.empty()) std::filesystem::remove_all(g_base, ignored);
}

}  // namespace

TempDrive& TempDrive::Get() {
  static TempDrive drive;
  return drive;
}

TempDrive::TempDrive() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hx-fuzz-XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr, "temporary folder could be made");
  g_base = pattern;
  std::atexit(RemoveBase);
  root_ = pattern + "/c";
  std::filesystem::create_directory(root_);
  setenv("HXDRIVES", ("C=" + root_).c_str(), 1);
  setenv("HOME", root_.c_str(), 1);
  setenv("HXNAV", "C:\\hxnav.ini", 1);
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  hx::ResetDriveMapForTesting();
}

void TempDrive::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(HostPath(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();  // a full disk shows here, not as a disagreement later
  Check(!out.fail(), "fixture file written");
}

std::string TempDrive::Read(std::string_view name, bool* exists) const {
  std::ifstream in(HostPath(name), std::ios::binary);
  *exists = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDrive::Remove(std::string_view name) const {
  std::error_code ignored;
  std::filesystem::remove(HostPath(name), ignored);
}

}  // namespace hx::fuzz

// Every target that uses the temporary drive links this file, and so this
// start-up hook: the drive and its environment stand before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hx::fuzz::TempDrive::Get();
  return 0;
}
