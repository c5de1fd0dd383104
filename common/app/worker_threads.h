// Starting worker threads as far as the system lets a process have them.
#pragma once

#include <system_error>
#include <vector>

namespace hx {

/// Starts up to `count` threads running `work`, appending them to `threads`.
/// When the system cannot start one more, starts no further one, so that the
/// caller goes on with those that run (or alone). Returns how many started.
template <class Thread, class Work>
int StartWorkerThreads(std::vector<Thread>* threads, int count, const Work& work) {
  int started = 0;
  for (; started < count; ++started) {
    try {
      threads->emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  return started;
}

}  // namespace hx
