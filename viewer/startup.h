// The viewer's run: start-up in its order, the key loop, the end.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The editor command on this host: VISUAL, else EDITOR, else "vi".
std::string DefaultEditorCommand();

/// The first-line marker of a page's first line: "*" as its second character
/// selects push-out mode, "!" end-start mode.
FirstLineMode FirstLineModeOf(std::string_view first_line);

/// Runs the viewer on the command-line words; returns the exit status (0).
int RunHxnav(const std::vector<std::string>& words);

}  // namespace hx::viewer
