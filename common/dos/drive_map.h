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
  /// The process-wide map, read from the environment on first use and read
  /// again whenever HXDRIVES or HOME has changed since (so a test that sets
  /// them to a new sandbox gets a new map; the remembered current directories
  /// of the other drives are then forgotten). Roots that exist are resolved
  /// (realpath), so that they compare with the host working directory.
  static const DriveMap& Current();

  const DriveMapping* Find(char letter) const;
  /// The drive whose root is the longest prefix of `host_path`, or nullptr.
  const DriveMapping* Covering(std::string_view host_path) const;
  const std::vector<DriveMapping>& drives() const { return drives_; }

 private:
  std::vector<DriveMapping> drives_;
};

}  // namespace hx
