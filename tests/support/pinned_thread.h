// Runs a piece of a test on a thread allowed only a few cores, as a process
// started under `taskset` is; the test's own thread keeps its mask.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace hx::test {

/// Runs `work` on a new thread whose affinity mask holds the first `cores`
/// of the cores this thread may run on. False (and nothing run) when this
/// thread has fewer.
template <class Work>
bool RunPinnedTo(size_t cores, const Work& work) {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) != 0) return false;
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  size_t taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
    if (!CPU_ISSET(cpu, &mask)) continue;
    CPU_SET(cpu, &pinned);
    ++taken;
  }
  if (taken < cores) return false;
  std::thread([&] {
    ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
    work();
  }).join();
  return true;
}

}  // namespace hx::test
