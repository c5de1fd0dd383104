// Pointing this process at a sandbox, for in-process tests of the platform
// layer: apart from the rest of the support, as it resets the drive map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "drive_map.h"
#include "encoding.h"
#include "tests/support/sandbox.h"

namespace hx::test {

// Switches the environment variables and working folder of the whole process to a sandbox and puts
// them back on destruction. The constructor saves each old value in saved_ before changing it, and
// the destructor replays that list. Both reset the host encoding and drive map last, once the
// variables have their new values. Since this state is process-wide, overlapping objects must be
// destroyed in reverse order of creation.
SandboxProcessEnv::SandboxProcessEnv(const Sandbox& sandbox) {
  const std::pair<const char*, std::string> wanted[] = {{"HXDRIVES", "C=" + sandbox.root()},
                                                        {"HOME", sandbox.root()},
                                                        {"HXNAV", sandbox.root() + "/hxnav.ini"},
                                                        {"LANG", "C.UTF-8"},
                                                        {"LC_ALL", ""},
                                                        {"LC_CTYPE", ""},
                                                        {"COMSPEC", ""},
                                                        {"XDG_CONFIG_HOME", ""}};
  for (const auto& [name, value] : wanted) {
    const char* old = getenv(name);
    // The leading "=" separates a variable set to nothing, saved as "=", from one that was unset,
    // saved as "".
    saved_.emplace_back(name, old != nullptr ? std::string("=") + old : std::string());
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
  }
  char* cwd = getcwd(nullptr, 0);
  if (cwd != nullptr) saved_cwd_ = cwd;
  free(cwd);
  if (chdir(sandbox.root().c_str()) != 0) ADD_FAILURE() << "cannot enter " << sandbox.root();
  hx::ResetHostEncodingForTesting();
  hx::ResetDriveMapForTesting();
}

SandboxProcessEnv::~SandboxProcessEnv() {
  if (!saved_cwd_.empty() && chdir(saved_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
  for (const auto& [name, value] : saved_) {
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str() + 1, 1);
  }
  hx::ResetHostEncodingForTesting();
  hx::ResetDriveMapForTesting();
}

}  // namespace hx::test
