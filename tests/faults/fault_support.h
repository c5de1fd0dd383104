// Helpers of the fault scenarios: a small disk that fills up, runs as an
// unprivileged user, and waiting for many terminal sessions at once.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::test {

/// A tmpfs of a few pages mounted on a folder, unmounted on destruction.
/// Mounting needs root; `mounted()` is false (and the test should skip) elsewhere.
class SmallDisk {
 public:
  SmallDisk(const std::string& folder, int kilobytes) : folder_(folder) {
    mkdir(folder.c_str(), 0777);
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
    mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

  /// Fills the free space with a file "filler" until the disk is full.
  void Fill() const {
    FILE* f = std::fopen((folder_ + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    setvbuf(f, nullptr, _IONBF, 0);
    const std::string block(512, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string why_;
};

#define HX_SKIP_UNLESS_MOUNTED(disk) \
  if (!(disk).mounted()) GTEST_SKIP() << "cannot mount a small tmpfs: " << (disk).why()

/// Lets the user "nobody" into the sandbox: every folder on the way is open.
inline void OpenToEveryone(const Sandbox& box) {
  namespace fs = std::filesystem;
  for (fs::path p = box.root(); p != p.root_path(); p = p.parent_path()) {
    if (p == fs::temp_directory_path() || p == "/tmp") break;
    fs::permissions(p, fs::perms::all, fs::perm_options::add);
  }
}

/// The id of the user "nobody" for runs without root's rights.
constexpr int kNobody = 65534;

/// The program and arguments that run `program` as an unprivileged user
/// through setpriv (the sandbox's files must be open to that user).
inline std::vector<std::string> AsNobody(const std::string& program,
                                         const std::vector<std::string>& args) {
  std::vector<std::string> words = {"--reuid=" + std::to_string(kNobody),
                                    "--regid=" + std::to_string(kNobody), "--clear-groups",
                                    program};
  words.insert(words.end(), args.begin(), args.end());
  return words;
}
constexpr const char* kSetpriv = "/usr/bin/setpriv";

}  // namespace hx::test
