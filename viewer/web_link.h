// Buttons whose target is a web address: given to the program of "url=".
#pragma once

#include <string>
#include <string_view>

#include "link_target.h"
#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The address as the page wrote it: the button extraction turned "(" and
/// ")" into "<" and ">", which no address holds, so they are turned back.
std::string WebAddressOfTarget(std::string_view target);

/// The program and the words of "url=" (split at blanks) and the address
/// as one more argument, never through a shell: the program takes the
/// viewer's place. False, with nothing done, when "url=" is not set.
bool OpenWebAddress(ViewerState& state, std::string_view target);

}  // namespace hx::viewer
