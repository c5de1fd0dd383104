// The key list screen.
#include "viewer/key_list.h"

#include <algorithm>

#include "console.h"
#include "text.h"
#include "viewer/page.h"

namespace hx::viewer {
namespace {

// Each entry fits a terminal of 40 columns; wider ones get more columns.
constexpr int kEntryColumns = 40;

}  // namespace

const std::vector<std::string>& KeyListEntries() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<std::string> entries = {
      "Up k, Down j     a line",
      "Shift+Up, Shift+Down  a screen page",
      "PgUp b ^B, PgDn Space ^F  screen page",
      "< g Home, > G End  top, end",
      "Enter Right      open the button",
      "ESC Left ^Z      back; quit",
      "^X               close all sessions",
      "S ^S search, / the last keyword again",
      "n next hit, N the hit before",
      "[ ]              scroll left, right",
      "L history page, u forward again",
      "W                what links here",
      "M Tab menu, K this key list",
      "E ^E edit, D ^D DOS command",
      "C ^C file copy, P ^P store",
      "T ^T tree, V ^V memo index",
      "H ? ^H F1 help, Q ^Q redraw",
      "0-9              custom commands",
  };
  return entries;
}

void ShowKeyList(ViewerState& state) {
  ClearScreen(state);
  const std::vector<std::string>& entries = KeyListEntries();
  const int screen_columns = ConsoleColumns();
  // A terminal narrower than 40 columns still gets one column, its entries cut to fit.
  const int columns = std::max(1, screen_columns / kEntryColumns);
  const int count = static_cast<int>(entries.size());
  // Rounds up so that the last column may be short: 18 entries in 2 columns take 9 rows, and entry
  // 9 starts the second column at row 0.
  const int rows = std::max((count + columns - 1) / columns, 1);
  for (int i = 0; i < count; ++i) {
    const int column = (i / rows) * kEntryColumns;
    const int row = i % rows;
    // Skips rather than stops, because the next column starts again at row 0 and its upper entries
    // still fit.
    if (row >= state.page_size) continue;
    // Leaves the terminal's last column free: at 80 columns the second column has 80 - 40 - 1 =
    // 39. The test keeps the unsigned value from wrapping.
    const size_t room =
        screen_columns > column ? static_cast<size_t>(screen_columns - column - 1) : 0;
    const std::string& text = entries[i];
    ConsolePlaceCursor(column, row);
    ConsoleWrite(std::string_view(text).substr(0, CutAtWidth(TextEncoding::kShiftJis, text, room)));
  }
  ConsolePlaceCursor(0, std::min(rows, state.page_size));
}

}  // namespace hx::viewer
