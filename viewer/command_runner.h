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

/// Starts `program` with `args` in the viewer's place, each argument as it
/// is, after pushing the history record; returns only when it failed to
/// start, after "Can't execute" with `shown_name` and a redraw.
void StartProgram(ViewerState& state, const std::string& program,
                  const std::vector<std::string>& args, const std::string& shown_name);

}  // namespace hx::viewer
