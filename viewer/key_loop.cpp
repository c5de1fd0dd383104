// The key loop and the cursor movement.
#include "viewer/key_loop.h"

#include "common/console.h"
#include "viewer/history.h"
#include "viewer/interactive_commands.h"
#include "viewer/link.h"
#include "viewer/menu.h"
#include "viewer/page.h"
#include "viewer/search.h"

namespace hx::viewer {
namespace {

constexpr int kF1 = -2;

void PlaceCursor(const ViewerState& state) { ConsolePlaceCursor(0, state.cursor_row); }

void ShowNewScreenPage(ViewerState& state) {
  ClearScreen(state);
  DrawPage(state);
}

void GoToTop(ViewerState& state) {
  ClearScreen(state);
  state.page_number = state.cursor_row = 0;
  DrawPage(state);
}

void GoToEnd(ViewerState& state) {
  ClearScreen(state);
  GoToEndPosition(state);
  DrawPage(state);
}

// Handles one key; false when the key ends the loop.
bool Dispatch(ViewerState& state, int key) {
  switch (key) {
    case 30: CursorUp(state, ConsoleShiftHeld()); break;
    case 31: CursorDown(state, ConsoleShiftHeld()); break;
    case '<': GoToTop(state); break;
    case '>': GoToEnd(state); break;
    case 13: case 28:
      OpenLink(state, state.cursor_line());
      DrawPage(state);
      break;
    case 27: case 26: case 29:
      ReleasePage(state);
      return false;
    case 24:
      DeleteHistory(state);
      ReleasePage(state);
      return false;
    case 17: case 'Q': case 'q': Redraw(state); break;
    case 9: case 'M': case 'm': ShowMenu(state); break;
    case 5: case 'E': case 'e': EditCommand(state); break;
    case 4: case 'D': case 'd': DosCommand(state); break;
    case 3: case 'C': case 'c': FileCopyCommand(state); break;
    case 16: case 'P': case 'p': StoreCommand(state); break;
    case 20: case 'T': case 't': TreeCommand(state); break;
    case 22: case 'V': case 'v': ViewStockCommand(state); break;
    case 8: case '?': case 'H': case 'h': case kF1: HelpCommand(state); break;
    case 19: case 'S': case 's': SearchCommand(state); break;
    default:
      if (key >= '0' && key <= '9') CustomCommand(state, key - '0');
      break;
  }
  return true;
}

}  // namespace

void CursorUp(ViewerState& state, bool shift) {
  if (shift) {
    state.cursor_row = 0;
    PlaceCursor(state);
  }
  if (state.cursor_row > 0) {
    --state.cursor_row;
    PlaceCursor(state);
  } else if (state.page_number > 0) {
    --state.page_number;
    state.cursor_row = state.page_size - 1;
    ShowNewScreenPage(state);
  }
}

void CursorDown(ViewerState& state, bool shift) {
  const int last_row = state.page_size - 1;
  if (shift) {
    state.cursor_row = last_row;
    PlaceCursor(state);
  }
  const bool below_end = state.cursor_line() < state.line_count();
  if (state.cursor_row < last_row) {
    if (below_end) {
      ++state.cursor_row;
      PlaceCursor(state);
    }
  } else if (below_end) {
    state.cursor_row = 0;
    ++state.page_number;
    ShowNewScreenPage(state);
  } else {
    state.cursor_row = state.line_count() - state.page_number * state.page_size;
    PlaceCursor(state);
  }
}

void RunKeyLoop(ViewerState& state) {
  DrawPage(state);
  while (Dispatch(state, ConsoleReadKey())) {
  }
}

}  // namespace hx::viewer
