// Where the configuration file and the viewer's session history file lie.
#pragma once

#include <string>

namespace hx {

/// The configuration file path of last resort, when no home folder is known:
/// "\hxnav.ini", the file in the root of the current drive.
inline constexpr const char* kDefaultConfigPath = "\\hxnav.ini";

/// The configuration file when HXNAV names none, as a DOS path: the first of
/// ~/hxnav.ini and $XDG_CONFIG_HOME/hx/hxnav.ini (~/.config/hx/hxnav.ini when
/// XDG_CONFIG_HOME is unset or relative) that exists as a file, else
/// ~/hxnav.ini. The home folder is HOME, else the user's entry in the user
/// database; with neither, kDefaultConfigPath.
std::string DefaultConfigPath();

/// The memo index when the configuration names none ("hxplus="), for hxplus
/// and the viewer's View stock alike: ~/memo/memo.hpt as a DOS path; with no
/// home folder known, "\memo\memo.hpt".
std::string DefaultMemoIndexPath();

/// The one configuration file of every program: HXNAV's value when it is set
/// and not empty, else DefaultConfigPath().
std::string ConfigPathOrDefault();

/// The session history file of a configuration file path: the path with its
/// last character replaced by "@". A double-byte last character gives way
/// with both its bytes, so no half character is left before the "@"
/// ("C:\設定" gives "C:\設@"). An empty path gives "@".
std::string SessionHistoryPath(const std::string& config_path);

/// The viewer's forward stack beside the session history: the same path
/// with "#" in place of the "@" ("C:\HX\HXNAV.IN#").
std::string SessionForwardPath(const std::string& config_path);

/// Reads the configuration file (a DOS path) for its encoding line; a missing
/// file leaves the choice as it is.
void ReadEncodingChoice(const std::string& config_path);

}  // namespace hx
