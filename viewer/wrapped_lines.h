// "wrap=on": a long page line shown on as many rows as it needs. The cursor
// still moves by page line; the screen page keeps its P page lines, of which
// the rows show those from `wrap_first` on that fit, always the cursor line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The image columns at which the rows of a wrapped line start: 0, then
/// where each row's cut left off (one row for an empty line).
std::vector<size_t> WrapStarts(std::string_view text, int column, TextEncoding encoding,
                               int screen_columns);

/// Rows the line on row `page_row` of the screen page takes (1 for the end
/// position and beyond).
int WrappedRows(const ViewerState& state, int page_row, int screen_columns);

/// Moves state.wrap_first so that the cursor line is shown: back to it when
/// it lies above, on while the rows up to its end do not fit.
void FitCursorLine(ViewerState& state, int screen_columns);

/// The screen row where the cursor line starts, or -1 when it is not shown
/// (then the page is to be drawn again).
int CursorScreenRow(const ViewerState& state, int screen_columns);

/// The row of the screen page whose line the screen row `screen_row` shows,
/// or -1 for none.
int PageRowAtScreenRow(const ViewerState& state, int screen_row, int screen_columns);

}  // namespace hx::viewer
