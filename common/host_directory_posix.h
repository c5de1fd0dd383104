// A host directory read entry by entry and closed when it goes out of scope
// (for the POSIX side of the platform layer only).
#pragma once

#include <dirent.h>

#include <string>

namespace hx {

class HostDirectory {
 public:
  explicit HostDirectory(const std::string& host_path)
      : dir_(host_path.empty() ? nullptr : opendir(host_path.c_str())) {}
  ~HostDirectory() {
    if (dir_ != nullptr) closedir(dir_);
  }
  HostDirectory(const HostDirectory&) = delete;
  HostDirectory& operator=(const HostDirectory&) = delete;

  bool IsOpen() const { return dir_ != nullptr; }
  /// The next entry's name ("." and ".." included), or nullptr at the end.
  const char* Next() {
    if (dir_ == nullptr) return nullptr;
    const dirent* entry = readdir(dir_);
    return entry != nullptr ? entry->d_name : nullptr;
  }
  /// The descriptor for calls relative to the directory (fstatat).
  int Fd() const { return dir_ != nullptr ? dirfd(dir_) : -1; }

 private:
  DIR* dir_;
};

}  // namespace hx
