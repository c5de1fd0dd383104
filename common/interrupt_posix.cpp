// The interrupt flag on POSIX signals.
#include "common/interrupt.h"

#include <signal.h>

namespace hx {
namespace {

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t g_interrupted = 0;
struct sigaction g_previous[sizeof kCaught / sizeof kCaught[0]];

void OnInterrupt(int) { g_interrupted = 1; }

}  // namespace

InterruptCatcher::InterruptCatcher() {
  g_interrupted = 0;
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
}

bool Interrupted() { return g_interrupted != 0; }

}  // namespace hx
