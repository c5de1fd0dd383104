// The viewer's command line: each word classified by its first character.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "viewer/viewer_state.h"

namespace hx::viewer {

struct StartArguments {
  std::optional<std::string> page_path;  // a word that is neither "-..." nor "/..."
  std::optional<long> start_line;        // "-\N": line index N counted from 0
  std::optional<std::string> keyword;    // "-word": the start-up keyword
  bool has_words = false;                // false: pop the session history instead
};

/// Classifies the words; a later word of the same kind replaces an earlier one.
/// A negative start line counts as 0.
StartArguments ParseCommandLine(const std::vector<std::string>& words);

/// Puts the arguments into the state: page file path, start-up keyword (at
/// most 63 bytes), and for a start line page number N / P and pending start
/// row N mod P.
void ApplyStartArguments(const StartArguments& args, ViewerState& state);

}  // namespace hx::viewer
