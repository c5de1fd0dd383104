// The viewer's session: a viewer started by the user runs the chain of
// programs that its links start as one child, and starts it again when the
// chain ends. HXSESSION, set for the child, tells every program of the chain
// that it is one link of a session and not started by the user.
#pragma once

#include <string>
#include <vector>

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
};

/// Runs this same program with `args` (CP932 words) as a child with
/// HXSESSION set, and waits until the chain ends: the child and every program
/// that took its place. The terminal is the child's meanwhile; SIGINT and
/// SIGQUIT end the chain's program, not this one.
ChainEnd RunSelfAsChain(const std::vector<std::string>& args);

/// Asks the terminal where its cursor is (0-based row and column). False
/// when standard input is no terminal or no answer comes within `timeout_ms`;
/// a terminal that did not answer once is not asked again in this run.
bool QueryCursorPosition(int* row, int* column, int timeout_ms = 50);

}  // namespace hx
