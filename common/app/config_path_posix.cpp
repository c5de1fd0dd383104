// The default configuration file and memo index, found in the user's home
// folder.
#include "config_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "dos_path.h"

namespace hx {
namespace {

// An absolute host folder from the environment, or "".
std::string AbsoluteFromEnvironment(const char* name) {
  const char* value = getenv(name);
  // Unset, empty and relative values all come back as "", so callers have a single case to test
  // before falling back.
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home;
  // The user database is asked only when HOME gives no absolute path. The entry may be null and
  // belongs to the C library, so the folder is returned as a copy.
  if (const passwd* entry = getpwuid(getuid());
      entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
    return entry->pw_dir;
  }
  return "";
}

bool IsRegularFile(const std::string& host_path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts; a folder, a FIFO or a failed
  // stat does not.
  return stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string DefaultConfigPath() {
  const std::string home = HomeFolder();
  if (home.empty()) return kDefaultConfigPath;
  std::string config_home = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
  if (config_home.empty()) config_home = home + "/.config";
  const std::string in_home = home + "/hxnav.ini";
  const std::string in_config_home = config_home + "/hx/hxnav.ini";
  // The file in the home folder wins when both exist and also when neither does; the other is
  // chosen only when it exists alone.
  const std::string& chosen =
      !IsRegularFile(in_home) && IsRegularFile(in_config_home) ? in_config_home : in_home;
  std::optional<std::string> dos = HostToDosPath(chosen);
  return dos ? *dos : std::string(kDefaultConfigPath);
}

std::string DefaultMemoIndexPath() {
  constexpr const char* kRootMemoIndex = "\\memo\\memo.hpt";
  const std::string home = HomeFolder();
  if (home.empty()) return kRootMemoIndex;
  // The file need not exist; the root path is used only when the host path has no DOS form.
  std::optional<std::string> dos = HostToDosPath(home + "/memo/memo.hpt");
  return dos ? *dos : std::string(kRootMemoIndex);
}

}  // namespace hx
