// Reading hxtree's keys from the shared configuration file.
#include "dir_tree/tree_settings.h"

#include <algorithm>
#include <optional>

#include "config_file.h"
#include "config_path.h"
#include "env.h"
#include "platform.h"
#include "text.h"
#include "text_util.h"

namespace hx::dir_tree {

namespace {
// Lines are read in pieces of at most this many characters, as fgets would.
constexpr size_t kTreeConfigPieceChars = 255;
}  // namespace

// A key counts only where the skipped leading bytes end, and its "=" is part of the match. Values
// are stored as they stand, trailing blanks included, and a repeated key overwrites the earlier
// value.
void ApplyTreeConfigLine(std::string_view line, TreeSettings& settings) {
  std::string_view rest = ConfigLineStart(line);
  if (rest.empty()) return;

  constexpr std::string_view kButton = "button=";
  constexpr std::string_view kPage = "hxtree=";
  constexpr std::string_view kViewer = "hxnav=";
  if (StartsWithFold(rest, kButton)) {
    // A missing button character keeps the one set so far.
    std::string_view value = rest.substr(kButton.size());
    if (value.size() >= 1) settings.open_button = value[0];
    // Characters past the second are ignored: "button=[]x" still sets '[' and ']'.
    if (value.size() >= 2) settings.close_button = value[1];
  } else if (StartsWithFold(rest, kPage)) {
    settings.page_path = std::string(rest.substr(kPage.size()));
  } else if (StartsWithFold(rest, kViewer)) {
    settings.viewer = std::string(rest.substr(kViewer.size()));
  }
}

void ReadTreeConfig(TreeSettings& settings) {
  settings.config_path = ConfigPathOrDefault();
  ReadConfigLines(settings.config_path, kTreeConfigPieceChars, [&](std::string_view line) {
    ApplyTreeConfigLine(line, settings);
    ApplyEncodingConfigLine(line);
  });
  if (std::optional<std::string> threads = GetEnvironment("HXTREE_THREADS")) {
    const long count = ParseCInt(*threads);
    if (count > 0) settings.threads = static_cast<int>(std::min<long>(count, kTreeThreadsMax));
  }
}

int TreeThreads(const TreeSettings& settings) {
  if (settings.threads > 0) return settings.threads;
  return std::clamp(UsableCores(), 1, kTreeThreadsDefaultMax);
}

}  // namespace hx::dir_tree
