// The commands of the key loop that work on the page file or the cursor line:
// Edit, DOS command, File copy mode, Store, Tree, View stock, Help, the custom
// commands and Redraw. Each hands its command line to the command runner and
// does its afterwards steps only when control comes back.
#pragma once

#include "viewer/viewer_state.h"

namespace hx::viewer {

void EditCommand(ViewerState& state);
void DosCommand(ViewerState& state);
void FileCopyCommand(ViewerState& state);
void StoreCommand(ViewerState& state);
void TreeCommand(ViewerState& state);
/// What links here: hxlink /B on the page shown, in the viewer's place.
void LinksHereCommand(ViewerState& state);
void ViewStockCommand(ViewerState& state);
void HelpCommand(ViewerState& state);
/// Custom command `n` (0-9); reloads and redraws also when the slot is empty.
void CustomCommand(ViewerState& state, int n);
/// Clears the screen and draws the page at the current position.
void Redraw(ViewerState& state);

}  // namespace hx::viewer
