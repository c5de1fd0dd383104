// The interactive commands of the key loop.
#include "viewer/interactive_commands.h"

#include <string>

#include "button.h"
#include "config_path.h"
#include "console.h"
#include "keys.h"
#include "listed_name.h"
#include "viewer/command_building.h"
#include "viewer/command_runner.h"
#include "viewer/page.h"
#include "viewer/page_creation.h"

namespace hx::viewer {
namespace {

constexpr size_t kTypedCommandBytes = 127;
constexpr size_t kDestinationBytes = 63;

bool IsYes(int key) { return key == 'Y' || key == 'y' || key == keycode::kEnter; }

// Loads the page file again, offering to create it when it has gone. False
// when no page is loaded; its message then still stands on the screen.
bool Reload(ViewerState& state) {
  const LoadResult result = LoadPage(state);
  if (result == LoadResult::kMissing) OfferToCreatePage(state);
  return result == LoadResult::kLoaded;
}

// A reload that failed leaves nothing of the old page nor its message on the
// screen: the empty page is drawn on a cleared screen.
void ReloadAndRedraw(ViewerState& state) {
  if (!Reload(state)) ClearScreen(state);
  DrawPage(state);
}

void ClearReloadRedraw(ViewerState& state) {
  ClearScreen(state);
  if (!Reload(state)) ClearScreen(state);
  DrawPage(state);
}

void ReloadClearRedraw(ViewerState& state) {
  Reload(state);
  ClearScreen(state);
  DrawPage(state);
}

// The target of the cursor line's button; empty when the line has none.
ButtonTarget CursorTarget(const ViewerState& state) {
  ButtonTarget target;
  ExtractButton(state.LineText(state.cursor_line()), state.config.open_button,
                state.config.close_button, &target, state.page_encoding);
  return target;
}

// The page file path as one word of a command line: as it is, unless a
// blank or another byte would split it or act on the line; then quoted.
std::string PagePathWord(const ViewerState& state) { return ListedName(state.page_path); }

}  // namespace

void EditCommand(ViewerState& state) {
  RunCommandLine(state,
                 BuildEditCommand(state.config, PagePathWord(state), state.cursor_line() + 1));
  ReloadAndRedraw(state);
}

void DosCommand(ViewerState& state) {
  ClearScreen(state);
  ConsoleWrite("Input your command. To skip hit [Enter] key.\n\n");
  const ButtonTarget target = CursorTarget(state);
  ConsoleWriteWrapped(" % = [" + target.text + "]\n");
  ConsoleWrite("?>");
  std::string typed;
  if (!ConsoleReadLine(&typed, kTypedCommandBytes) || typed.empty()) {
    ReloadClearRedraw(state);
    return;
  }
  if (typed.find('%') == std::string::npos) {
    RunCommandLine(state, typed);
    ReloadClearRedraw(state);
    return;
  }
  const std::string command = ReplaceFirstPercent(typed, target.text);
  ConsoleWriteWrapped("Cmd:" + command + "\nExecute? Yes or No:");
  if (IsYes(ConsoleReadAnswerKey())) {
    RunCommandLine(state, command);
    ReloadClearRedraw(state);
  } else {
    Redraw(state);
  }
}

void FileCopyCommand(ViewerState& state) {
  ClearScreen(state);
  ButtonTarget target;
  const int taken = ExtractButton(state.LineText(state.cursor_line()), state.config.open_button,
                                  state.config.close_button, &target, state.page_encoding);
  const std::string file = taken > 0 ? SelectCopyFile(target.text) : std::string(kNoCopyFile);
  ConsoleWrite("---------- File copy mode ----------\n\n");
  if (file == kNoCopyFile) {
    ConsoleWrite("File to be copy is not specified.\n\n");
    ConsoleWrite("----- Hit any key -----:");
    ConsoleReadKey();
  } else {
    ConsoleWriteWrapped("Selected file:[ " + file + " ]\n");
    ConsoleWriteWrapped("Selected line:" + std::string(state.LineText(state.cursor_line())),
                        state.page_encoding);
    ConsoleWrite("\n\n");
    std::string command = "Copy " + file + " ";
    ConsoleWriteWrapped("Input path and/or file name.\n\n" + command + "to ");
    std::string destination;
    ConsoleReadLine(&destination, kDestinationBytes);
    command += destination;
    std::string shown = "Your command line: " + command;
    if (destination.empty()) {
      shown += " " + std::string(1, state.current_drive) + ":" + state.current_directory;
    }
    ConsoleWriteWrapped(shown + "\n");
    ConsoleWrite("\n----- OK ?  Yes or No ?:");
    if (IsYes(ConsoleReadAnswerKey())) RunCommandLine(state, command);
  }
  Redraw(state);
}

void StoreCommand(ViewerState& state) {
  RunCommandLine(state, "hxplus " + PagePathWord(state));
  ClearReloadRedraw(state);
}

void TreeCommand(ViewerState& state) {
  RunCommandLine(state, "hxtree");
  ClearReloadRedraw(state);
}

void LinksHereCommand(ViewerState& state) {
  RunCommandLine(state, "hxlink /B " + PagePathWord(state));
  ClearReloadRedraw(state);
}

// Without "hxplus=" the memo index is the one hxplus stores into by default.
void ViewStockCommand(ViewerState& state) {
  const std::string& stock = state.config.stock_page;
  RunCommandLine(state, state.config.viewer_program + " " +
                            ListedName(stock.empty() ? DefaultMemoIndexPath() : stock));
}

void HelpCommand(ViewerState& state) {
  RunCommandLine(state, state.config.viewer_program + " " + ListedName(state.config.config_path));
}

void CustomCommand(ViewerState& state, int n) {
  const std::string& slot = state.config.custom_commands[n];
  if (!slot.empty()) RunCommandLine(state, ReplaceFirstPercent(slot, PagePathWord(state)));
  ReloadAndRedraw(state);
}

void Redraw(ViewerState& state) {
  ClearScreen(state);
  DrawPage(state);
}

}  // namespace hx::viewer
