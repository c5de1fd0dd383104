// shiftwait: polls the shift state, sleeping between polls so that the wait
// costs no processor time.
#include "session_utils/shift_wait.h"

#include "console.h"
#include "program_info.h"
#include "session_utils/sleep.h"

namespace hx::session_utils {

void WaitForShiftRelease(const std::function<int()>& read_state,
                         const std::function<void()>& pause) {
  while (read_state() == 1) pause();
}

int RunShiftwait(const std::vector<std::string>& words) {
  const auto show_help = [] { ConsoleWrite("shiftwait\n  waits until no Shift key is held."); };
  if (auto answered = AnswerHelpOrVersion(words, "shiftwait", show_help)) return *answered;
  WaitForShiftRelease([] { return ConsoleShiftState(); }, [] { SleepMilliseconds(kShiftPollMs); });
  return 0;
}

}  // namespace hx::session_utils
