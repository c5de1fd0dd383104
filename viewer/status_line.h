// The status line on the free last row: the page, the cursor line and how far
// down the page it stands.
#pragma once

#include <string>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// "C:\DOC\A.HPT  31/100  31%": the page file path, the cursor line counted
/// from 1 over the line count, and the share of the lines up to the cursor
/// line; the end position reads "end" and 100%. Scrolled to the right, it
/// adds "  col 41": the first column of the page text shown.
std::string StatusText(const ViewerState& state);

/// Writes the status text in reverse video on row P, cut to fit the screen.
void DrawStatusLine(const ViewerState& state);

/// Writes a message on row P in place of whatever stood there, cut to fit
/// the screen, and puts the cursor back on its row.
void WriteLastRow(const ViewerState& state, std::string_view message);

}  // namespace hx::viewer
