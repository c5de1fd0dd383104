// The device names among DOS paths.
#include "command_interpreter/dos_names.h"

#include <gtest/gtest.h>

namespace hx::command_interpreter {
namespace {

TEST(DeviceOf, NamesThatStandForDevices) {
  const struct {
    const char* path;
    DosDevice device;
  } cases[] = {
      {"nul", DosDevice::kNul},
      {"NUL:", DosDevice::kNul},
      {"Nul.txt", DosDevice::kNul},
      {"C:\\TMP\\NUL", DosDevice::kNul},
      {"C:nul", DosDevice::kNul},
      {"con", DosDevice::kCon},
      {"CON:", DosDevice::kCon},
      {"con.x.y", DosDevice::kCon},
      // Other names, and a device name that is only a directory on the way.
      {"", DosDevice::kNone},
      {"nula", DosDevice::kNone},
      {"connect.txt", DosDevice::kNone},
      {"C:", DosDevice::kNone},
      {"con\\a.txt", DosDevice::kNone},
      {"a.nul", DosDevice::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DeviceOf(c.path), c.device);
  }
}

}  // namespace
}  // namespace hx::command_interpreter
