// The command runner: DOS internal commands through the command interpreter
// with a key wait; every other program in the viewer's place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

/// The words of a command line: every blank ends a word, so two blanks in a
/// row give an empty word between them.
std::vector<std::string> SplitCommandWords(std::string_view command_line);

/// True when `first_word` (already in small letters) is one of the DOS
/// internal commands, compared byte for byte.
bool IsDosInternalCommand(std::string_view first_word);

}  // namespace hx::viewer
