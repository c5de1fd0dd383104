// Where the configuration file and the viewer's session history file lie.
#pragma once

#include <optional>
#include <string>

namespace hx {

/// The configuration file path when none is named: "\hxnav.ini", the file in
/// the root of the current drive.
inline constexpr const char* kDefaultConfigPath = "\\hxnav.ini";

/// The configuration file path that HXNAV names, or nothing when it is unset.
std::optional<std::string> ConfigPathFromEnvironment();

/// HXNAV's value, else kDefaultConfigPath.
std::string ConfigPathOrDefault();

/// The session history file of a configuration file path: the path with its
/// last character replaced by "@". A double-byte last character gives way
/// with both its bytes, so no half character is left before the "@"
/// ("C:\設定" gives "C:\設@"). An empty path gives "@".
std::string SessionHistoryPath(const std::string& config_path);

/// Reads the configuration file (a DOS path) for its encoding line; a missing
/// file leaves the choice as it is.
void ReadEncodingChoice(const std::string& config_path);

}  // namespace hx
