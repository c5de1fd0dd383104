// The menu screen.
#include "viewer/menu.h"

#include "console.h"
#include "text.h"
#include "viewer/page.h"

namespace hx::viewer {
namespace {

struct MenuText {
  int column;
  int row;
  const char* text;
};

// The heading in row 0 covers both halves: its second part starts at column 32, where the custom
// slots are drawn, so its blanks and kCustomColumn must change together.
constexpr MenuText kInstalled[] = {
    {2, 0, "--Installed cmd--             --Custom cmd--"},
    {2, 2, "[ E ]Edit this file"},
    {2, 3, "[ D ]Dos command execute"},
    {2, 4, "[ S ]Serach key word"},
    {2, 5, "[ < ]Jump to Text top"},
    {2, 6, "[ > ]------------ end"},
    {2, 7, "[ H ]Help & show Ini "},
    {2, 8, "[ P ]Store this file"},
    {2, 9, "[ V ]Veiw stock"},
    {2, 10, "[ Q ]Quit Menu"},
    {2, 11, "[ESC]End this program"},
    {2, 12, "[^X ] Close all sessions."},
};
constexpr int kCustomColumn = 32;
constexpr int kCustomFirstRow = 2;
// One row below the last installed command; the ten slots fill rows 2 to 11 and stay clear of it.
constexpr int kPromptRow = 13;

// Cut at the right edge of the screen, a character kept whole.
void WriteAt(int column, int row, const std::string& text) {
  const int columns = ConsoleColumns();
  // The test keeps the unsigned room from wrapping when the screen ends before the column; 80
  // columns leave a slot 48.
  const size_t room = columns > column ? static_cast<size_t>(columns - column) : 0;
  ConsolePlaceCursor(column, row);
  ConsoleWrite(std::string_view(text).substr(0, CutAtWidth(TextEncoding::kShiftJis, text, room)));
}

}  // namespace

// Slot 3 holding "dir" reads "[ 3 ]-dir"; an empty slot shows no number.
std::string CustomSlotText(int n, const std::string& command) {
  if (command.empty()) return "[ - ]- - - none - - -";
  return "[ " + std::to_string(n) + " ]-" + command;
}

void ShowMenu(ViewerState& state) {
  ClearScreen(state);
  for (const MenuText& item : kInstalled) WriteAt(item.column, item.row, item.text);
  for (int n = 0; n < kCustomCommands; ++n) {
    WriteAt(kCustomColumn, kCustomFirstRow + n, CustomSlotText(n, state.config.custom_commands[n]));
  }
  // Written last, so the cursor is left at the prompt.
  WriteAt(kCustomColumn, kPromptRow, "Push key to select ?:");
}

}  // namespace hx::viewer
