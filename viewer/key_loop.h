// The key loop: reads key codes and dispatches them until quit or close all
// sessions; cursor and page movement.
#pragma once

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Draws the page and handles keys until ESC, Ctrl+Z, Left or Ctrl+X.
void RunKeyLoop(ViewerState& state);

/// Cursor up and down; `shift` when a Shift key is held.
void CursorUp(ViewerState& state, bool shift);
void CursorDown(ViewerState& state, bool shift);

}  // namespace hx::viewer
