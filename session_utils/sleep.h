// A pause of the calling thread.
#pragma once

namespace hx::session_utils {

/// Sleeps for `ms` milliseconds.
void SleepMilliseconds(int ms);

}  // namespace hx::session_utils
