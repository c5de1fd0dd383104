// The key loop and the cursor movement.
#include "viewer/key_loop.h"

#include <array>

#include "common/console.h"
#include "common/keys.h"
#include "viewer/history.h"
#include "viewer/interactive_commands.h"
#include "viewer/link.h"
#include "viewer/menu.h"
#include "viewer/page.h"
#include "viewer/search.h"

namespace hx::viewer {
namespace {

using namespace keycode;

enum class Step { kGoOn, kEnd };
using KeyHandler = Step (*)(ViewerState& state, int key);

// One row of the key table: the codes of its keys and what they do. Unused
// places hold 0, a code that the table never binds.
struct KeyBinding {
  std::array<int, 10> codes;
  KeyHandler handler;
};

void PlaceCursor(const ViewerState& state) { ConsolePlaceCursor(0, state.cursor_row); }

void ShowNewScreenPage(ViewerState& state) {
  ClearScreen(state);
  DrawPage(state);
}

Step Up(ViewerState& state, int) {
  CursorUp(state, ConsoleShiftHeld());
  return Step::kGoOn;
}

Step Down(ViewerState& state, int) {
  CursorDown(state, ConsoleShiftHeld());
  return Step::kGoOn;
}

Step Top(ViewerState& state, int) {
  ClearScreen(state);
  state.page_number = state.cursor_row = 0;
  DrawPage(state);
  return Step::kGoOn;
}

Step End(ViewerState& state, int) {
  ClearScreen(state);
  GoToEndPosition(state);
  DrawPage(state);
  return Step::kGoOn;
}

Step Open(ViewerState& state, int) {
  OpenLink(state, state.cursor_line());
  DrawPage(state);
  return Step::kGoOn;
}

Step Quit(ViewerState& state, int) {
  ReleasePage(state);
  return Step::kEnd;
}

Step CloseAllSessions(ViewerState& state, int) {
  DeleteHistory(state);
  ReleasePage(state);
  return Step::kEnd;
}

// A command that needs nothing but the state, as a handler.
template <void (*Command)(ViewerState&)>
Step Run(ViewerState& state, int) {
  Command(state);
  return Step::kGoOn;
}

Step Custom(ViewerState& state, int key) {
  CustomCommand(state, key - '0');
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
  for (;;) {
    const int key = ConsoleReadKey();
    const KeyHandler handler = HandlerOf(key);
    if (handler != nullptr && handler(state, key) == Step::kEnd) return;
  }
}

}  // namespace hx::viewer
