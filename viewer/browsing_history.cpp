// The history page and the forward step.
#include "viewer/browsing_history.h"

#include "config_path.h"
#include "dos_file.h"
#include "dos_text.h"
#include "listed_name.h"
#include "viewer/command_runner.h"
#include "viewer/history.h"
#include "viewer/status_line.h"

namespace hx::viewer {
namespace {

// The command line that shows `path` at line `line` in a new viewer.
std::string ViewerAt(const ViewerConfig& config, const std::string& path, int line) {
  // The line is an index counted from 0, as the "-\N" argument expects.
  return config.viewer_program + " " + ListedName(path) + " -\\" + std::to_string(line);
}

// A history file that cannot be read gives empty bytes, so callers treat it like an empty history.
// The size bound is the largest size_t, in effect no limit.
std::string HistoryBytes(const ViewerConfig& config) {
  std::string data;
  if (!ReadWholeFile(SessionHistoryPath(config.config_path), &data, static_cast<size_t>(-1))) {
    return {};
  }
  return data;
}

}  // namespace

std::string HistoryPagePath(const std::string& config_path) {
  std::string path = SessionHistoryPath(config_path);
  // Needs a path that is not empty, because back() must have a character to replace.
  path.back() = '$';
  return path;
}

std::string HistoryPageText(std::string_view history_bytes, const ViewerConfig& config) {
  const std::vector<HistoryRecord> records = HistoryRecords(history_bytes);
  std::string text = "Session history, newest first; Enter opens a page at its line.\n";
  // Records come oldest first, so walking them backwards puts the newest at the top.
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    const int line = RecordLineIndex(*record);
    // The command between the button characters; a path that holds one of
    // them is in the quoted form, so it never ends the button.
    const std::string command =
        config.viewer_program + " " +
        ListedName(record->page_path, config.open_button, config.close_button) + " -\\" +
        std::to_string(line);
    text += std::string(1, config.open_button) + command + config.close_button + "  line " +
            std::to_string(line + 1) + "\n";
  }
  return text;
}

void ShowHistoryPage(ViewerState& state) {
  const std::string history = HistoryBytes(state.config);
  // Tests the parsed records, not the bytes, so a file that holds bytes but no record also counts
  // as empty.
  if (HistoryRecords(history).empty()) {
    WriteLastRow(state, "The session history is empty");
    return;
  }
  const std::string path = HistoryPagePath(state.config.config_path);
  TextWriter writer;
  // The steps stop at the first failure, and Close counts too: a page that did not close properly
  // is not shown.
  const bool written = writer.CreateReplacing(path) &&
                       writer.Write(HistoryPageText(history, state.config)) && writer.Close();
  if (!written) {
    WriteLastRow(state, "Cannot write the history page " + path);
    return;
  }
  // The start pushes the current page onto the session history, which is how ESC finds its way
  // back. The page text was built before that push, so it does not list this latest visit.
  RunCommandLine(state, state.config.viewer_program + " " + ListedName(path));
}

void RememberForward(const ViewerState& state) {
  // With no record in the history there is no page to go back to, so nothing is kept for a forward
  // step.
  if (!LastHistoryRecord(HistoryBytes(state.config)).found) return;
  PushForward(state);
}

void GoForward(ViewerState& state) {
  HistoryRecord record;
  if (!PopForward(state.config, &record)) {
    WriteLastRow(state, "No page to go forward to");
    return;
  }
  // Goes through the same start as any command, so the page being left is pushed onto the history
  // first.
  RunCommandLine(state, ViewerAt(state.config, record.page_path, RecordLineIndex(record)));
}

}  // namespace hx::viewer
