// The viewer's keys that decide what a button opens, read from the
// configuration file by the tools that walk a hypertext.
#pragma once

#include <string>
#include <string_view>

#include "link_walk.h"

namespace hx {

/// A configuration value: to the end of its line, without the blanks and
/// control bytes at its end.
std::string ConfigValueOf(std::string_view rest);

/// Applies one configuration line (without its line end) to `settings`:
/// "button=", the bindings ".ext=command", "hxnav=" and "url=". False for
/// any other line.
bool ApplyLinkConfigLine(std::string_view line, LinkSettings* settings);

}  // namespace hx
