// Ctrl+C during long work: while a catcher lives, SIGINT, SIGTERM and SIGHUP
// only set a flag that the work polls, so that it can stop cleanly (remove its
// work file, leave the source whole) and end with a non-zero status.
#pragma once

namespace hx {

/// Exit status of a run that Ctrl+C stopped (128 + SIGINT, as a shell gives).
constexpr int kInterruptedStatus = 130;

class InterruptCatcher {
 public:
  /// Catches the signals from now on; the flag starts cleared.
  InterruptCatcher();
  /// Gives the signals their previous handling back.
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;
};

/// True once one of the signals came while a catcher lived (until the next
/// catcher is made).
bool Interrupted();

/// Ctrl+C typed as a key where the program waits for one: it stops the run as
/// the signal does. While a catcher lives this only sets the flag (the work
/// then stops cleanly); otherwise the program ends here with
/// kInterruptedStatus, its exit handlers giving the terminal back.
void InterruptByKey();

}  // namespace hx
