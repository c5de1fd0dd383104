// The session loop of a viewer started by the user.
#include "viewer/session_loop.h"

#include <signal.h>

#include <algorithm>

#include "config_path.h"
#include "console.h"
#include "dos_file.h"
#include "dos_text.h"
#include "interrupt.h"
#include "session.h"
#include "viewer/ambiguous_width.h"
#include "viewer/history.h"

namespace hx::viewer {
namespace {

// The history's text: its records up to a Ctrl+Z.
std::string HistoryText(const ViewerConfig& config) {
  std::string data;
  if (!ReadWholeFile(SessionHistoryPath(config.config_path), &data, static_cast<size_t>(-1))) {
    return {};
  }
  data.resize(std::min(data.size(), data.find(kDosEof)));
  return data;
}

// Where the history stood when the session began: a record that starts at
// or after this length was pushed during the session. A start without words
// takes the last record off first, so the mark lies before it.
size_t HistoryMark(const std::vector<std::string>& words, const ViewerConfig& config) {
  const std::string text = HistoryText(config);
  if (!words.empty()) return text.size();
  const HistoryRecord last = LastHistoryRecord(text);
  return last.found ? last.cut_length : text.size();
}

// True while the history holds a record that this session pushed.
bool HistoryAboveMark(const ViewerConfig& config, size_t mark) {
  const HistoryRecord last = LastHistoryRecord(HistoryText(config));
  return last.found && last.cut_length >= mark;
}

struct CursorSpot {
  bool known = false;
  int row = 0, column = 0;
  bool operator==(const CursorSpot& other) const {
    return known && other.known && row == other.row && column == other.column;
  }
};

CursorSpot CursorNow() {
  CursorSpot spot;
  spot.known = QueryCursorPosition(&spot.row, &spot.column);
  return spot;
}

// A program that wrote nothing leaves the cursor where the viewer left it:
// at the top left corner of the screen it cleared, or, when the viewer drew
// on the terminal's alternate screen, where it was before the chain began.
// A terminal that does not tell is not waited on: what a program wrote there
// stays on the main screen, under the viewer's alternate one.
bool LeftOutput(const CursorSpot& before) {
  const CursorSpot now = CursorNow();
  if (!now.known) return false;
  return !(now == CursorSpot{true, 0, 0} || now == before);
}

// A page the chain's program took away (the memo store's default moves the
// page it stores) is no place to go back to: its record goes, and the
// session goes back to the page before it, or ends where there is none.
void DropRecordOfVanishedPage(const ViewerConfig& config, size_t mark) {
  const HistoryRecord last = LastHistoryRecord(HistoryText(config));
  if (!last.found || last.cut_length < mark || DosExists(last.page_path)) return;
  ViewerState taken;
  taken.config = config;
  PopHistory(taken);
}

// A program of this tool set tells whether the user has seen its output
// through (it waited for a key itself, or its own viewer ran after it);
// any other program's output is told by where it left the cursor.
bool OutputWaits(const ChainEnd& end, const CursorSpot& before) {
  if (end.screen != ScreenOutput::kUnknown) return end.screen == ScreenOutput::kWaiting;
  return LeftOutput(before);
}

}  // namespace

bool HoldsSession(const ViewerConfig& config) {
  return config.session_loop && !InSessionChain() && OnTerminal();
}

int RunSession(const std::vector<std::string>& words, const ViewerConfig& config) {
  // Asked once here, the width holds for every program of the session.
  DecideAmbiguousWidth(true);
  const size_t mark = HistoryMark(words, config);
  // A session begun on a page of the user's choice has no way forward yet.
  if (!words.empty()) ClearForward(config);
  std::vector<std::string> args = words;
  int status = 0;
  for (;;) {
    const CursorSpot before = CursorNow();
    const ChainEnd end = RunSelfAsChain(args);
    if (!end.started) {
      ConsoleWrite("hxnav: cannot start the viewer\n");
      ConsoleFlush();
      return 1;
    }
    // A crash or a kill ends the session; Ctrl+C in a program only that program.
    if (end.signal != 0 && end.signal != SIGINT) break;
    if (!end.ended_in_self) DropRecordOfVanishedPage(config, mark);
    if (!HistoryAboveMark(config, mark)) {
      // A viewer stopped by Ctrl+C at a question ends the session so too.
      if (end.exit_status == kInterruptedStatus) status = kInterruptedStatus;
      break;
    }
    // A history that cannot be cut would give the same page back for ever.
    if (!HistoryWritable(config.config_path)) {
      ConsoleWrite("Can't write history.\n");
      break;
    }
    if (!end.ended_in_self && OutputWaits(end, before)) {
      ConsoleWrite("\n");
      ConsoleWrite(kPressKeyToGoBack);
      ConsoleReadKey();
      ConsoleWrite("\n");
    }
    args.clear();
  }
  // The shell's prompt that follows begins a line of its own, even after a
  // program that left the cursor inside one (hxfk's progress dots).
  const CursorSpot end_spot = CursorNow();
  if (end_spot.known && end_spot.column != 0) ConsoleWrite("\n");
  ConsoleRelease();
  return status;
}

}  // namespace hx::viewer
