// hxreset: the history file path is formed from the configuration path as the
// viewer forms it.
#include "session_utils/history_reset.h"

#include "config_path.h"
#include "console.h"
#include "dos_file.h"
#include "program_info.h"

namespace hx::session_utils {
namespace {

constexpr const char* kRemoveFailed = "-----Not found or my be error occured while removing %s";
constexpr const char* kTooLong =
    "-----The configuration path is longer than 127 bytes: no session history file removed";

}  // namespace

ResetPlan PlanReset(const std::string& config_path) {
  ResetPlan plan;
  if (config_path.empty() || config_path.size() > kConfigPathMax) {
    plan.action = ResetPlan::Action::kRefuse;
    plan.message = kTooLong;
    return plan;
  }
  plan.action = ResetPlan::Action::kDelete;
  plan.path = SessionHistoryPath(config_path);
  plan.forward_path = SessionForwardPath(config_path);
  return plan;
}

int RunHxreset(const std::vector<std::string>& words) {
  const auto show_help = [] {
    ConsoleWrite(
        "hxreset\n  deletes the session history file: the configuration file (HXNAV, else\n"
        "  ~/hxnav.ini or ~/.config/hx/hxnav.ini) with its last character replaced\n"
        "  by \"@\".");
  };
  if (auto answered = AnswerHelpOrVersion(words, "hxreset", show_help)) return *answered;
  ResetPlan plan = PlanReset(ConfigPathOrDefault());
  switch (plan.action) {
    case ResetPlan::Action::kRefuse: ConsoleWrite(plan.message); return 1;
    case ResetPlan::Action::kDelete:
      // The way forward goes with the history; it may well not exist.
      DosDelete(plan.forward_path);
      if (DosDelete(plan.path)) return 0;
      ConsolePrintf(kRemoveFailed, plan.path.c_str());
      return 1;
  }
  return 0;
}

}  // namespace hx::session_utils
