// Page loading and drawing: the page file into one buffer and its line table;
// a screen page and one line on the screen.
#pragma once

#include <cstddef>

#include "viewer/viewer_state.h"

namespace hx::viewer {

enum class LoadResult {
  kLoaded,
  kMissing,  // the page file cannot be opened; nothing has been shown
  kRefused,  // the page was refused with a message and its key wait
};

/// Loads state.page_path into state.page_buffer and state.lines (limits,
/// messages and the clamping of the start position included). Unless the
/// page is loaded, no old page text remains in use and the position is the
/// top. A missing page is only reported: the caller offers to create it.
LoadResult LoadPage(ViewerState& state);

/// Draws the screen page of state.page_number and places the cursor on
/// state.cursor_row (adding the pending start row first).
void DrawPage(ViewerState& state);

/// Splits the first `text_length` bytes of state.page_buffer (which holds at
/// least one byte more) into state.lines, each line end becoming a NUL, and
/// sets the line flags with the configured button characters. Stops after
/// one line more than the page limit allows; false when that many were
/// found (too many).
bool IndexPage(ViewerState& state, size_t text_length);

/// The screen column where page text starts: 1, after the line flag; with
/// "number=on" after the margin of line indexes too.
int TextColumn(const ViewerState& state);

/// Places the cursor on its row (column 0), after bringing the status line
/// up to date when it is on. With "wrap=on", a cursor line out of sight
/// has the page drawn again first, its rows moved to show it.
void PlaceCursorLine(ViewerState& state);

/// The screen row where the cursor line starts (its cursor row, unless
/// "wrap=on" puts the lines on rows of their own).
int CursorRowOnScreen(const ViewerState& state);

/// Puts the position on the end position, one row below the last line.
void GoToEndPosition(ViewerState& state);

/// Brings page number, cursor row and pending start row together into range:
/// cursor line index 0 to the line count, cursor row 0 to P - 1, pending 0.
void NormalizePosition(ViewerState& state);

/// Clears the screen and takes the screen page size P that it tells, keeping
/// the cursor on the same line.
void ClearScreen(ViewerState& state);

/// Releases the page buffer and the line table.
void ReleasePage(ViewerState& state);

}  // namespace hx::viewer
