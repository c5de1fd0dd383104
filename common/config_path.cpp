// The configuration and session history paths.
#include "common/config_path.h"

#include <optional>

#include "common/env.h"
#include "common/sjis.h"

namespace hx {

std::string ConfigPathOrDefault() {
  std::optional<std::string> named = GetEnvironment("HXNAV");
  // A variable that is set but empty counts as not set.
  return named && !named->empty() ? *named : DefaultConfigPath();
}

std::string SessionHistoryPath(const std::string& config_path) {
  if (config_path.empty()) return "@";
  size_t last = config_path.size() - 1;
  // Steps back to the lead byte so that a two-byte character is replaced whole; "A.CFG" becomes
  // "A.CF@".
  if (SjisKindAt(config_path, last) == SjisByteKind::kTrail) --last;
  return config_path.substr(0, last) + "@";
}

}  // namespace hx
