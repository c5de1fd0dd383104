// The viewer's reading of the configuration file.
#pragma once

#include <string_view>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Acts on one piece of a configuration line (up to its line feed): skips the
/// leading bytes 0x01-0x20 and 0x80-0xFF and sets the setting whose key the
/// rest begins with. Values longer than their setting holds are refused, so
/// that such a line changes nothing.
void ApplyConfigLine(std::string_view piece, ViewerConfig& config);

/// Reads the file config.config_path piece by piece; a missing file leaves
/// the defaults.
void ReadConfiguration(ViewerConfig& config);

}  // namespace hx::viewer
