// The status line.
#include "viewer/status_line.h"

#include "console.h"
#include "text.h"
#include "viewer/page.h"

namespace hx::viewer {

std::string StatusText(const ViewerState& state) {
  const long long count = state.line_count();
  const long long line = state.cursor_line();
  std::string position;
  int percent = 100;
  if (line < count) {
    position = std::to_string(line + 1) + "/" + std::to_string(count);
    percent = static_cast<int>((line + 1) * 100 / count);
  } else {
    position = "end/" + std::to_string(count);
  }
  std::string text = state.page_path + "  " + position + "  " + std::to_string(percent) + "%";
  if (state.scroll_columns > 0) text += "  col " + std::to_string(state.scroll_columns + 1);
  return text;
}

namespace {

// The text cut or filled with blanks to the width of the last row. Its last
// column stays free: a character there may make the terminal scroll.
std::string FitLastRow(std::string_view text) {
  const int columns = ConsoleColumns();
  const size_t width = columns > 1 ? static_cast<size_t>(columns - 1) : 0;
  std::string row(text.substr(0, CutAtWidth(TextEncoding::kShiftJis, text, width)));
  row.append(width - row.size(), ' ');
  return row;
}

}  // namespace

void DrawStatusLine(const ViewerState& state) {
  ConsolePlaceCursor(0, state.page_size);
  ConsoleSetReverse(true);
  ConsoleWrite(FitLastRow(StatusText(state)));
  ConsoleSetReverse(false);
}

void WriteLastRow(const ViewerState& state, std::string_view message) {
  ConsolePlaceCursor(0, state.page_size);
  ConsoleWrite(FitLastRow(message));
  ConsolePlaceCursor(0, CursorRowOnScreen(state));
}

}  // namespace hx::viewer
