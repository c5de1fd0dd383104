// The viewer's run.
#include "viewer/startup.h"

#include "config_path.h"
#include "console.h"
#include "env.h"
#include "program_info.h"
#include "viewer/ambiguous_width.h"
#include "viewer/command_line.h"
#include "viewer/config_reader.h"
#include "viewer/history.h"
#include "viewer/key_loop.h"
#include "viewer/page.h"
#include "viewer/page_creation.h"
#include "viewer/page_directory.h"
#include "viewer/search.h"
#include "viewer/session_loop.h"

namespace hx::viewer {
namespace {

// An unset variable and one set to nothing both give "", so the caller needs one test for the two.
std::string NonEmptyEnvironment(const char* name) {
  const std::optional<std::string> value = GetEnvironment(name);
  return value ? *value : std::string();
}

void ApplyFirstLineMarkers(ViewerState& state) {
  state.first_line_mode = FirstLineModeOf(state.LineText(0));
  if (state.first_line_mode != FirstLineMode::kNone) GoToEndPosition(state);
}

constexpr char kHxnavHelp[] =
    "hxnav [page] [-keyword] [-\\N]\n"
    "  page      the page to show; without any word, the page of the last\n"
    "            session history record, else start.hpt\n"
    "  -keyword  the cursor on the first line that holds keyword\n"
    "  -\\N       the cursor on line N, counted from 0\n"
    "Keys: Up, Down (Shift: a screen page), < top, > end, Enter or Right opens\n"
    "the button, ESC or Left goes back (on the first page: ends), Ctrl+X ends\n"
    "the session, S search, M menu, E edit, D DOS command, C file copy,\n"
    "P store, T tree, V memo index, H help, Q redraw, 0-9 custom commands,\n"
    "L the history as a page, u forward again, K every key on one screen.\n"
    "See hxnav(1).";

}  // namespace

// A variable that is set but empty is passed over: VISUAL="" with EDITOR="ed" gives "ed".
std::string DefaultEditorCommand() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const std::string value = NonEmptyEnvironment(name);
    if (!value.empty()) return value;
  }
  return "vi";
}

// The second byte alone decides, whatever the first is: "#*" gives push-out, "*" by itself
// nothing. The length test must come first, since index 1 does not exist in a shorter line.
FirstLineMode FirstLineModeOf(std::string_view first_line) {
  if (first_line.size() < 2) return FirstLineMode::kNone;
  if (first_line[1] == '*') return FirstLineMode::kPushOut;
  if (first_line[1] == '!') return FirstLineMode::kEndStart;
  return FirstLineMode::kNone;
}

int RunHxnav(const std::vector<std::string>& words) {
  if (auto answered = AnswerHelpOrVersion(words, "hxnav", [] { ConsoleWrite(kHxnavHelp); }))
    return *answered;
  ViewerState state;
  // Set before ReadConfiguration, so that the configuration can replace it.
  state.config.editor_command = DefaultEditorCommand();
  state.config.config_path = ConfigPathOrDefault();
  ReadConfiguration(state.config);
  // The session's holder draws nothing: its chain's viewers do.
  if (HoldsSession(state.config)) return RunSession(words, state.config);
  ConsoleUseFullScreen(state.config.mouse);
  // The screen is cleared once the page has loaded: a page that fails to
  // load ends the run, and its message stays on the terminal's main screen
  // instead of vanishing with the full screen.
  state.page_size = ConsoleScreenPageSize();

  const StartArguments args = ParseCommandLine(words);
  if (args.has_words) {
    ApplyStartArguments(args, state);
  } else {
    // RunSession goes back by starting the viewer without words: the record taken off here gives
    // the page to show.
    PopHistory(state);
  }
  PageDirectoryChange(state, state.page_path);

  const LoadResult loaded = LoadPage(state);
  if (loaded != LoadResult::kLoaded) {
    if (loaded == LoadResult::kMissing) OfferToCreatePage(state);
    ConsoleFlush();
    return 0;
  }
  // Taken again before the cursor is placed: cursor_line() multiplies by page_size, so the search
  // and the markers below must work with the size in use.
  state.page_size = ConsoleClearScreen();
  DecideAmbiguousWidth(false);
  StartupSearch(state);
  // After the search, so that on a page with a marker the end position wins over the line found.
  ApplyFirstLineMarkers(state);
  RunKeyLoop(state);
  // Leaves the cursor in the top left corner, which LeftOutput reads as nothing written since.
  ConsoleClearScreen();
  ConsoleFlush();
  return 0;
}

}  // namespace hx::viewer
