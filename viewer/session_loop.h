// hxnav started by the user holds the session: it runs the chain of viewers
// and programs that the links start as a child, and when the chain ends
// starts the viewer again without arguments, so that ESC goes back to the
// page before. The chain's programs see HXSESSION set and run as they always
// do: each one a single run that hands over to the next.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// "Press a key to go back": shown when a program other than the viewer
/// ended the chain and left output on the screen.
inline constexpr char kPressKeyToGoBack[] = "Press a key to go back";

/// True when this run holds the session: it is not part of a chain, standard
/// input and output are a terminal, and the configuration has no "loop=off".
bool HoldsSession(const ViewerConfig& config);

/// Runs the chain on `words`, then without arguments for as long as the
/// session history holds a record pushed since the session began: ESC on the
/// session's first page or Ctrl+X (which deletes the history) ends it, and
/// older records stay for a later start. A history that cannot be cut ends
/// it too, with "Can't write history.". Returns 0; 130 when the viewer that
/// ended the session was stopped by Ctrl+C at a question; 1 when the viewer
/// could not be started at all.
int RunSession(const std::vector<std::string>& words, const ViewerConfig& config);

}  // namespace hx::viewer
