// The pause, on the standard library's sleep.
#include "session_utils/sleep.h"

#include <chrono>
#include <thread>

namespace hx::session_utils {

void SleepMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace hx::session_utils
