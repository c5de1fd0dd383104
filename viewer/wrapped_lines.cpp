// Wrapped page lines.
#include "viewer/wrapped_lines.h"

#include "text.h"
#include "viewer/line_drawing.h"
#include "viewer/page.h"

namespace hx::viewer {

std::vector<size_t> WrapStarts(std::string_view text, int column, TextEncoding encoding,
                               int screen_columns) {
  std::vector<size_t> starts{0};
  const size_t total = LineImageWidth(text, encoding);
  size_t skip = 0;
  while (true) {
    const size_t shown =
        TextWidth(encoding, BuildLineImage(text, column, encoding, screen_columns, skip));
    // A screen too narrow for the next character shows the rest no more.
    if (shown == 0) break;
    skip += shown;
    // Tested before the push, so a line that exactly fills its last row gets no empty row after
    // it.
    if (skip >= total) break;
    starts.push_back(skip);
  }
  return starts;
}

int WrappedRows(const ViewerState& state, int page_row, int screen_columns) {
  const int index = state.page_number * state.page_size + page_row;
  if (index >= state.line_count()) return 1;
  return static_cast<int>(
      WrapStarts(state.LineText(index), TextColumn(state), state.page_encoding, screen_columns)
          .size());
}

void FitCursorLine(ViewerState& state, int screen_columns) {
  // wrap_first counts within one screen page, so on another page it starts again at 0.
  if (state.wrap_page != state.page_number) {
    state.wrap_page = state.page_number;
    state.wrap_first = 0;
  }
  if (state.cursor_row < state.wrap_first) state.wrap_first = state.cursor_row;
  // With P = 24, the cursor on row 2 and three lines of 10 rows each, 30 rows do not fit; from row
  // 1 on, 20 do. The loop ends at the cursor line at the latest, even when that line alone is
  // taller than the screen.
  while (state.wrap_first < state.cursor_row) {
    int rows = 0;
    for (int r = state.wrap_first; r <= state.cursor_row; ++r) {
      rows += WrappedRows(state, r, screen_columns);
    }
    if (rows <= state.page_size) break;
    ++state.wrap_first;
  }
}

int CursorScreenRow(const ViewerState& state, int screen_columns) {
  if (state.wrap_page != state.page_number || state.cursor_row < state.wrap_first) return -1;
  int row = 0;
  for (int r = state.wrap_first; r < state.cursor_row; ++r) {
    row += WrappedRows(state, r, screen_columns);
  }
  // The cursor line's rows all shown, or it starts the screen.
  const bool shown =
      row == 0 || row + WrappedRows(state, state.cursor_row, screen_columns) <= state.page_size;
  return shown ? row : -1;
}

int PageRowAtScreenRow(const ViewerState& state, int screen_row, int screen_columns) {
  int row = 0;
  // Adds up rows until the sum passes screen_row: after a first line of 3 rows, screen rows 0 to 2
  // give that line and 3 the next.
  for (int r = state.wrap_first; r < state.page_size && row < state.page_size; ++r) {
    row += WrappedRows(state, r, screen_columns);
    if (screen_row < row) return r;
  }
  return -1;
}

}  // namespace hx::viewer
