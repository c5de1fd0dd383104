// The interrupt flag on POSIX signals.
#include "interrupt.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace hx {
namespace {

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
// Atomic, not only sig_atomic_t: work on other threads polls it too. A
// lock-free atomic is safe to set in a signal handler.
std::atomic<int> g_interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction g_previous[sizeof kCaught / sizeof kCaught[0]];
int g_catchers = 0;  // catchers alive

void OnInterrupt(int) { g_interrupted.store(1, std::memory_order_relaxed); }

}  // namespace

InterruptCatcher::InterruptCatcher() {
  g_interrupted = 0;
  ++g_catchers;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read or write the signal cuts short returns, so that
  // the work sees the flag at once.
  action.sa_flags = 0;
  for (size_t i = 0; i < sizeof kCaught / sizeof kCaught[0]; ++i) {
    struct sigaction current;
    sigaction(kCaught[i], nullptr, &current);
    g_previous[i] = current;
    // A signal the caller ignores (a background job, a waiting parent) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    sigaction(kCaught[i], &action, nullptr);
  }
}

InterruptCatcher::~InterruptCatcher() {
  for (size_t i = 0; i < sizeof kCaught / sizeof kCaught[0]; ++i)
    sigaction(kCaught[i], &g_previous[i], nullptr);
  --g_catchers;
}

bool Interrupted() { return g_interrupted.load(std::memory_order_relaxed) != 0; }

void InterruptByKey() {
  if (g_catchers > 0) {
    g_interrupted.store(1, std::memory_order_relaxed);
    return;
  }
  std::exit(kInterruptedStatus);
}

}  // namespace hx
