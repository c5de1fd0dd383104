// The offer to create a page file that is missing, with the editor.
#pragma once

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Asks whether to create the missing state.page_path; on "Y" or "y" hands
/// the editor command on that path to the command runner (the editor takes
/// the viewer's place), on any other key prints a line end.
void OfferToCreatePage(ViewerState& state);

}  // namespace hx::viewer
