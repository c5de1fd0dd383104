// hxreset: deletes the viewer's session history file, found from the
// configuration path.
#pragma once

#include <string>
#include <vector>

namespace hx::session_utils {

/// Longest configuration path the history path can be formed from (a 128-byte
/// field).
constexpr size_t kConfigPathMax = 127;

/// What hxreset does for a configuration path.
struct ResetPlan {
  enum class Action { kRefuse, kDelete } action = Action::kRefuse;
  std::string path;          // the history file to delete (kDelete)
  std::string forward_path;  // the viewer's forward stack, deleted with it
  std::string message;       // why nothing is deleted (kRefuse)
};

/// Empty or longer than kConfigPathMax: refused. Otherwise the session history
/// path of the configuration path (SessionHistoryPath).
ResetPlan PlanReset(const std::string& config_path);

/// Runs hxreset on the argument words (ignored); returns the exit status (0
/// unless a message was printed).
int RunHxreset(const std::vector<std::string>& words);

}  // namespace hx::session_utils
