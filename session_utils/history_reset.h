// hxreset: deletes the viewer's session history file, found from HXNAV.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hx::session_utils {

/// Longest HXNAV value the history path can be formed from (a 128-byte field).
constexpr size_t kConfigPathMax = 127;

/// What hxreset does for a value of HXNAV.
struct ResetPlan {
  enum class Action { kNothing, kRefuse, kDelete } action = Action::kNothing;
  std::string path;     // the history file to delete (kDelete)
  std::string message;  // why nothing is deleted (kRefuse)
};

/// Unset: nothing. Empty or longer than kConfigPathMax: refused. Otherwise the
/// session history path of the value (SessionHistoryPath).
ResetPlan PlanReset(const std::optional<std::string>& hxnav);

/// Runs hxreset on the argument words (ignored); returns the exit status (0
/// unless a message was printed).
int RunHxreset(const std::vector<std::string>& words);

}  // namespace hx::session_utils
