// The link-opening operation: what Enter on a line with a button does.
#pragma once

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Opens the button of line `line_index` (nothing for the end position and
/// beyond). Returns when nothing was started or the start failed, or after a
/// DOS internal command; otherwise the run ends inside.
void OpenLink(ViewerState& state, int line_index);

}  // namespace hx::viewer
