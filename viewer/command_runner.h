// The command runner: DOS internal commands through the command interpreter
// with a key wait; every other program in the viewer's place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link_target.h"
#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Runs `command_line`. Returns only after a DOS internal command or when the
/// program failed to start; otherwise the viewer's run ends inside.
void RunCommandLine(ViewerState& state, const std::string& command_line);

}  // namespace hx::viewer
