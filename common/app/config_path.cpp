// The configuration and session history paths.
#include "config_path.h"

#include <optional>

#include "config_file.h"
#include "env.h"
#include "sjis.h"
#include "text.h"

namespace hx {

// Settles which configuration file is used and derives its companions. SessionForwardPath builds
// on SessionHistoryPath, so both files differ only in their last character.
std::string ConfigPathOrDefault() {
  std::optional<std::string> named = GetEnvironment("HXNAV");
  return named && !named->empty() ? *named : DefaultConfigPath();
}

std::string SessionHistoryPath(const std::string& config_path) {
  if (config_path.empty()) return "@";
  size_t last = config_path.size() - 1;
  // On a trail byte the cut moves back to the lead byte, dropping the whole character.
  if (SjisKindAt(config_path, last) == SjisByteKind::kTrail) --last;
  return config_path.substr(0, last) + "@";
}

std::string SessionForwardPath(const std::string& config_path) {
  std::string path = SessionHistoryPath(config_path);
  path.back() = '#';
  return path;
}

void ReadEncodingChoice(const std::string& config_path) {
  ReadConfigLines(config_path, kWholeLines,
                  [](std::string_view line) { ApplyEncodingConfigLine(line); });
}

}  // namespace hx
