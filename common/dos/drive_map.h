// The drive map: which host directory each DOS drive letter stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hx {

/// One mapped drive: a letter (upper case) and the host directory it stands for.
struct DriveMapping {
  char letter;
  std::string host_root;  // absolute, no trailing "/" except for "/" itself
};

/// The drive map: from `HXDRIVES` ("C=/home/me;D=/mnt/data"), default C = home
/// and Z = /; Z = / is added whenever no drive covers "/".
class DriveMap {
 public:
  static DriveMap Parse(std::string_view hxdrives, std::string_view home);
  /// The process-wide map, read from HXDRIVES and HOME once, on first use
  /// (from any thread), and kept for the run: a later change of either
  /// reaches the programs started, not this one's drives. Roots that exist
  /// are resolved (realpath), so that they compare with the host working
  /// directory.
  static const DriveMap& Current();

  const DriveMapping* Find(char letter) const;
  /// The drive whose root is the longest prefix of `host_path`, or nullptr.
  const DriveMapping* Covering(std::string_view host_path) const;
  const std::vector<DriveMapping>& drives() const { return drives_; }

 private:
  std::vector<DriveMapping> drives_;
};

/// Makes the next DriveMap::Current() read the environment again and forgets
/// the current directories of the drives, for in-process tests that point
/// the process at a new sandbox. Not while other threads use the map.
void ResetDriveMapForTesting();

}  // namespace hx
