// Page loading and drawing: the page file into one buffer and its line table;
// a screen page and one line on the screen.
#pragma once

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Loads state.page_path into state.page_buffer and state.lines (limits,
/// messages and the clamping of the start position included). False when
/// the page could not be loaded; then no old page text remains in use.
bool LoadPage(ViewerState& state);

/// Draws the screen page of state.page_number and places the cursor on
/// state.cursor_row (adding the pending start row first).
void DrawPage(ViewerState& state);

}  // namespace hx::viewer
