// The link-opening operation: what Enter on a line with a button does.
#pragma once

#include <string>

#include "button.h"
#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Opens the button of line `line_index` (nothing for the end position and
/// beyond). Returns when nothing was started or the start failed, or after a
/// DOS internal command; otherwise the run ends inside.
void OpenLink(ViewerState& state, int line_index);

/// The command line for an extracted target: a relative target made absolute
/// against `drive` and `directory` ("\DOC", empty at the root), then a
/// program left as it is, a bound extension given to its command, any other
/// name with a "." given to the viewer program, and the rest run as it stands.
std::string LinkCommandLine(const ButtonTarget& target, const ViewerConfig& config, char drive,
                            const std::string& directory);

/// Rewrites the page file with line `line_index` moved to its end, keeping
/// the old file as "_hxnav_.bak" in the current directory.
void PushOutReorder(const ViewerState& state, int line_index);

}  // namespace hx::viewer
