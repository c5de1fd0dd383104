// The session loop of a viewer started by the user.
#include "viewer/session_loop.h"

#include <signal.h>

#include "common/console.h"
#include "common/dos_file.h"
#include "common/session.h"
#include "common/config_path.h"
#include "viewer/history.h"

namespace hx::viewer {
namespace {

bool HistoryHoldsRecord(const ViewerConfig& config) {
  std::string data;
  if (!ReadWholeFile(SessionHistoryPath(config.config_path), &data, static_cast<size_t>(-1))) {
    return false;
  }
  return LastHistoryRecord(data).found;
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
bool LeftOutput(const CursorSpot& before) {
  const CursorSpot now = CursorNow();
  if (!now.known) return true;  // no answer: better one key too many than lost output
  return !(now == CursorSpot{true, 0, 0} || now == before);
}

}  // namespace

bool HoldsSession(const ViewerConfig& config) {
  return config.session_loop && !InSessionChain() && OnTerminal();
}

int RunSession(const std::vector<std::string>& words, const ViewerConfig& config) {
  std::vector<std::string> args = words;
  for (;;) {
    const CursorSpot before = CursorNow();
    const ChainEnd end = RunSelfAsChain(args);
    if (!end.started) {
      ConsoleWrite("hxnav: cannot start the viewer\r\n");
      ConsoleFlush();
      return 1;
    }
    // A crash or a kill ends the session; Ctrl+C in a program only that program.
    if (end.signal != 0 && end.signal != SIGINT) break;
    if (!HistoryHoldsRecord(config)) break;
    if (!end.ended_in_self && LeftOutput(before)) {
      ConsoleWrite("\r\n");
      ConsoleWrite(kPressKeyToGoBack);
      ConsoleReadKey();
    }
    args.clear();
  }
  ConsoleFlush();
  return 0;
}

}  // namespace hx::viewer
