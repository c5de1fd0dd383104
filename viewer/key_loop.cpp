// The key loop and the cursor movement.
#include "viewer/key_loop.h"

#include <algorithm>
#include <array>

#include "console.h"
#include "keys.h"
#include "viewer/browsing_history.h"
#include "viewer/history.h"
#include "viewer/interactive_commands.h"
#include "viewer/key_list.h"
#include "viewer/line_drawing.h"
#include "viewer/link.h"
#include "viewer/menu.h"
#include "viewer/page.h"
#include "viewer/search.h"
#include "viewer/wrapped_lines.h"

namespace hx::viewer {
namespace {

using namespace keycode;

enum class Step { kGoOn, kEnd };

// A key code as the screen key read gives it, with the mouse report of a
// mouse code.
struct KeyEvent {
  int code = 0;
  MouseReport mouse;
};
using KeyHandler = Step (*)(ViewerState& state, const KeyEvent& key);

// How far one step of the mouse wheel moves the cursor.
constexpr int kWheelLines = 3;

// One row of the key table: the codes of its keys and what they do. Unused
// places hold 0, a code that the table never binds.
struct KeyBinding {
  std::array<int, 10> codes;
  KeyHandler handler;
};

void ShowNewScreenPage(ViewerState& state) {
  ClearScreen(state);
  DrawPage(state);
}

Step Up(ViewerState& state, const KeyEvent&) {
  CursorUp(state, ConsoleShiftHeld());
  return Step::kGoOn;
}

Step Down(ViewerState& state, const KeyEvent&) {
  CursorDown(state, ConsoleShiftHeld());
  return Step::kGoOn;
}

// "k" and "j": a line, whatever Shift does.
Step LineUp(ViewerState& state, const KeyEvent&) {
  CursorUp(state, false);
  return Step::kGoOn;
}

Step LineDown(ViewerState& state, const KeyEvent&) {
  CursorDown(state, false);
  return Step::kGoOn;
}

Step Top(ViewerState& state, const KeyEvent&) {
  ClearScreen(state);
  state.page_number = state.cursor_row = 0;
  DrawPage(state);
  return Step::kGoOn;
}

Step End(ViewerState& state, const KeyEvent&) {
  ClearScreen(state);
  GoToEndPosition(state);
  DrawPage(state);
  return Step::kGoOn;
}

Step Open(ViewerState& state, const KeyEvent&) {
  OpenLink(state, state.cursor_line());
  DrawPage(state);
  return Step::kGoOn;
}

Step Quit(ViewerState& state, const KeyEvent&) {
  RememberForward(state);
  ReleasePage(state);
  return Step::kEnd;
}

Step CloseAllSessions(ViewerState& state, const KeyEvent&) {
  DeleteHistory(state);
  ClearForward(state.config);
  ReleasePage(state);
  return Step::kEnd;
}

// A command that needs nothing but the state, as a handler.
template <void (*Command)(ViewerState&)>
Step Run(ViewerState& state, const KeyEvent&) {
  Command(state);
  return Step::kGoOn;
}

// The terminal's size changed: P anew, the cursor on the same line.
Step Resize(ViewerState& state, const KeyEvent&) {
  Redraw(state);
  return Step::kGoOn;
}

Step NextScreenPage(ViewerState& state, const KeyEvent&) {
  CursorDown(state, true);
  return Step::kGoOn;
}

Step PreviousScreenPage(ViewerState& state, const KeyEvent&) {
  CursorUp(state, true);
  return Step::kGoOn;
}

// A click on a page line takes the cursor there, a click on the cursor line
// opens its button; the wheel moves the cursor.
Step Mouse(ViewerState& state, const KeyEvent& key) {
  // Shift, Alt and Ctrl change nothing; a motion report (32) is no click.
  constexpr int kModifiers = 4 | 8 | 16;
  constexpr int kLeftButton = 0, kWheelUp = 64, kWheelDown = 65;
  const MouseReport& mouse = key.mouse;
  if (!state.config.mouse) return Step::kGoOn;
  const int button = mouse.button & ~kModifiers;
  if (button == kWheelUp || button == kWheelDown) {
    for (int i = 0; i < kWheelLines; ++i) {
      if (button == kWheelUp) {
        CursorUp(state, false);
      } else {
        CursorDown(state, false);
      }
    }
    return Step::kGoOn;
  }
  if (button != kLeftButton || mouse.release || mouse.row >= state.page_size) {
    return Step::kGoOn;
  }
  // With wrap=on a line may take several rows.
  const int page_row =
      state.config.wrap ? PageRowAtScreenRow(state, mouse.row, ConsoleColumns()) : mouse.row;
  if (page_row < 0) return Step::kGoOn;
  const long long line = static_cast<long long>(state.page_number) * state.page_size + page_row;
  if (line > state.line_count()) return Step::kGoOn;
  if (page_row == state.cursor_row) return Open(state, key);
  state.cursor_row = page_row;
  PlaceCursorLine(state);
  return Step::kGoOn;
}

// "]" and "[": the page text by half a screen to the left or back, the
// first only while a line of the screen page reaches past the right edge.
Step ScrollRight(ViewerState& state, const KeyEvent&) {
  // Wrapped lines show whole already.
  if (state.config.wrap) return Step::kGoOn;
  const int columns = ConsoleColumns();
  const int text_column = TextColumn(state);
  const size_t shown = static_cast<size_t>(std::max(LineEndColumn(columns) - text_column, 1));
  size_t widest = 0;
  for (int row = 0; row < state.page_size; ++row) {
    const int index = state.page_number * state.page_size + row;
    if (index >= state.line_count()) break;
    widest = std::max(widest, LineImageWidth(state.LineText(index), state.page_encoding));
  }
  if (widest <= state.scroll_columns + shown) return Step::kGoOn;
  state.scroll_columns += static_cast<size_t>(std::max(columns / 2, 1));
  ShowNewScreenPage(state);
  return Step::kGoOn;
}

Step ScrollLeft(ViewerState& state, const KeyEvent&) {
  if (state.scroll_columns == 0) return Step::kGoOn;
  const size_t step = static_cast<size_t>(std::max(ConsoleColumns() / 2, 1));
  state.scroll_columns -= std::min(state.scroll_columns, step);
  ShowNewScreenPage(state);
  return Step::kGoOn;
}

Step Custom(ViewerState& state, const KeyEvent& key) {
  CustomCommand(state, key.code - '0');
  return Step::kGoOn;
}

constexpr KeyBinding kKeyTable[] = {
    {{kUp}, Up},
    {{kDown}, Down},
    {{'<'}, Top},
    {{'>'}, End},
    {{kEnter, kRight}, Open},
    {{kEsc, kCtrlZ, kLeft}, Quit},
    {{kCtrlX}, CloseAllSessions},
    {{kCtrlQ, 'Q', 'q'}, Run<Redraw>},
    {{kTab, 'M', 'm'}, Run<ShowMenu>},
    {{kCtrlE, 'E', 'e'}, Run<EditCommand>},
    {{kCtrlD, 'D', 'd'}, Run<DosCommand>},
    {{kCtrlC, 'C', 'c'}, Run<FileCopyCommand>},
    {{kCtrlP, 'P', 'p'}, Run<StoreCommand>},
    {{kCtrlT, 'T', 't'}, Run<TreeCommand>},
    {{kCtrlV, 'V', 'v'}, Run<ViewStockCommand>},
    {{kBackspace, '?', 'H', 'h', kF1}, Run<HelpCommand>},
    {{kCtrlS, 'S', 's'}, Run<SearchCommand>},
    {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, Custom},
    // Keys that the table above leaves without meaning, and the terminal's
    // own events.
    {{screen::kPgDn, ' ', kCtrlF}, NextScreenPage},
    {{screen::kPgUp, 'b', kCtrlB}, PreviousScreenPage},
    {{screen::kHome, 'g'}, Top},
    {{screen::kEnd, 'G'}, End},
    {{'j'}, LineDown},
    {{'k'}, LineUp},
    {{'/'}, Run<SearchLastKeywordCommand>},
    {{'n'}, Run<SearchAgain>},
    {{'N'}, Run<SearchAgainBackward>},
    {{'K'}, Run<ShowKeyList>},
    {{'L', 'l'}, Run<ShowHistoryPage>},
    {{'u', 'U'}, Run<GoForward>},
    {{']'}, ScrollRight},
    {{'['}, ScrollLeft},
    {{'W', 'w'}, Run<LinksHereCommand>},
    {{screen::kMouse}, Mouse},
    {{screen::kResize}, Resize},
};

KeyHandler HandlerOf(int key) {
  if (key == 0) return nullptr;
  for (const KeyBinding& binding : kKeyTable) {
    for (int code : binding.codes) {
      if (code == key) return binding.handler;
    }
  }
  return nullptr;
}

}  // namespace

void CursorUp(ViewerState& state, bool shift) {
  if (shift) {
    state.cursor_row = 0;
    PlaceCursorLine(state);
  }
  if (state.cursor_row > 0) {
    --state.cursor_row;
    PlaceCursorLine(state);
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
    PlaceCursorLine(state);
  }
  const bool below_end = state.cursor_line() < state.line_count();
  if (state.cursor_row < last_row) {
    if (below_end) {
      ++state.cursor_row;
      PlaceCursorLine(state);
    }
  } else if (below_end) {
    state.cursor_row = 0;
    ++state.page_number;
    ShowNewScreenPage(state);
  } else {
    state.cursor_row = state.line_count() - state.page_number * state.page_size;
    PlaceCursorLine(state);
  }
}

void RunKeyLoop(ViewerState& state) {
  DrawPage(state);
  for (;;) {
    KeyEvent key;
    key.code = ConsoleReadScreenKey(&key.mouse);
    const KeyHandler handler = HandlerOf(key.code);
    if (handler != nullptr && handler(state, key) == Step::kEnd) return;
  }
}

}  // namespace hx::viewer
