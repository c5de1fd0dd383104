// hxreset: the history file path is formed from HXNAV as the viewer forms it.
#include "session_utils/history_reset.h"

#include "common/config_path.h"
#include "common/console.h"
#include "common/dos_file.h"
#include "common/program_info.h"

namespace hx::session_utils {
namespace {

// Splits the work into deciding and doing: PlanReset turns the HXNAV value into a plan and deletes
// nothing itself, so a test can check the chosen path alone. RunHxreset feeds it the value from
// the environment, then carries the plan out and turns it into console text and an exit status.
constexpr const char* kRemoveFailed = "-----Not found or my be error occured while removing %s";
constexpr const char* kEmptyValue = "-----HXNAV is empty: no session history file to remove";
constexpr const char* kTooLong =
    "-----HXNAV is longer than 127 bytes: no session history file removed";

}  // namespace

ResetPlan PlanReset(const std::optional<std::string>& hxnav) {
  ResetPlan plan;
  if (!hxnav) return plan;
  // The length is in bytes: 127 still passes, 128 is refused. An empty value has no last character
  // to replace, so it must stop here, before SessionHistoryPath.
  if (hxnav->empty() || hxnav->size() > kConfigPathMax) {
    plan.action = ResetPlan::Action::kRefuse;
    plan.message = hxnav->empty() ? kEmptyValue : kTooLong;
    return plan;
  }
  plan.action = ResetPlan::Action::kDelete;
  plan.path = SessionHistoryPath(*hxnav);
  return plan;
}

int RunHxreset(const std::vector<std::string>& words) {
  const auto show_help = [] {
    ConsoleWrite("hxreset\n  deletes the session history file: the file HXNAV names, with its last\n"
                 "  character replaced by \"@\"; HXNAV unset, nothing.");
  };
  if (AnswerHelpOrVersion(words, "hxreset", show_help)) return 0;
  ResetPlan plan = PlanReset(ConfigPathFromEnvironment());
  switch (plan.action) {
    case ResetPlan::Action::kNothing:
      return 0;
    case ResetPlan::Action::kRefuse:
      ConsoleWrite(plan.message);
      return 1;
    case ResetPlan::Action::kDelete:
      // A history file that is already gone fails here too, so a second run in a row prints the
      // path and returns 1.
      if (DosDelete(plan.path)) return 0;
      ConsolePrintf(kRemoveFailed, plan.path.c_str());
      return 1;
  }
  return 0;
}

}  // namespace hx::session_utils
