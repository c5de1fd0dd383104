// shiftwait: waits until neither Shift key is held.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hx::session_utils {

/// Milliseconds between two reads of the shift state while a Shift key is held.
constexpr int kShiftPollMs = 10;

/// Reads the shift state with `read_state` (1 held, 0 not held, -1 unknown)
/// until it is not 1, calling `pause` between two reads.
void WaitForShiftRelease(const std::function<int()>& read_state,
                         const std::function<void()>& pause);

/// Runs shiftwait on the console's shift state (the argument words are
/// ignored); returns the exit status.
int RunShiftwait(const std::vector<std::string>& words);

}  // namespace hx::session_utils
