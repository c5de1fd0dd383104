// The viewer's session: a viewer started by the user runs the chain of
// programs that its links start as one child, and starts it again when the
// chain ends. HXSESSION, set for the child, tells every program of the chain
// that it is one link of a session and not started by the user.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "console.h"

namespace hx {

inline constexpr char kSessionVariable[] = "HXSESSION";

/// True when this program runs inside a session's chain (HXSESSION is set).
bool InSessionChain();

/// True when standard input and standard output are both terminals.
bool OnTerminal();

/// How a chain ended.
struct ChainEnd {
  bool started = false;        // false: the child could not be started
  int exit_status = 0;         // its exit status, when it exited
  int signal = 0;              // the signal that ended it, else 0
  bool ended_in_self = false;  // its last program was this same program
  // What the chain's last program told of the screen as it ended; unknown
  // when it told nothing (a program not of this tool set).
  ScreenOutput screen = ScreenOutput::kUnknown;
};

/// Runs this same program with `args` (CP932 words) as a child with
/// HXSESSION set, and waits until the chain ends: the child and every program
/// that took its place. The terminal is the child's meanwhile; SIGINT and
/// SIGQUIT end the chain's program, not this one.
ChainEnd RunSelfAsChain(const std::vector<std::string>& args);

/// Inside a session's chain, has this program tell the session at its exit
/// what it left on the screen (ConsoleScreenOutput), so that the session
/// waits for a key only where the user has not seen the output through.
/// Called once at program start.
void TellSessionAtExit();
/// After the child `pid` run in the foreground has ended: what it told at
/// its exit becomes this program's screen output (unknown when it told
/// nothing). Outside a session's chain nothing changes.
void TakeChildScreenOutput(pid_t pid);

/// Asks the terminal where its cursor is (0-based row and column). False
/// when standard input is no terminal or no answer comes within `timeout_ms`;
/// a terminal that did not answer once is not asked again in this run.
bool QueryCursorPosition(int* row, int* column, int timeout_ms = 50);

}  // namespace hx
