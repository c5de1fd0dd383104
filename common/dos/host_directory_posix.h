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
    const dirent* entry = NextEntry();
    return entry != nullptr ? entry->d_name : nullptr;
  }
  /// The next entry with its type (d_type, DT_UNKNOWN where the file system
  /// gives none), or nullptr at the end.
  const dirent* NextEntry() { return dir_ != nullptr ? readdir(dir_) : nullptr; }
  /// The descriptor for calls relative to the directory (fstatat).
  int Fd() const { return dir_ != nullptr ? dirfd(dir_) : -1; }

 private:
  DIR* dir_;
};

}  // namespace hx
