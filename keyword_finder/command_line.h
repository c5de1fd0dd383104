// The keyword finder's command line: key, path word and options, turned into
// the run's request.
#pragma once

#include <string>
#include <vector>

#include "keyword_finder/finder_settings.h"

namespace hx::keyword_finder {

enum class TargetMode { kReference, kFile };
enum class PickupMode { kFirstLine, kKeywordAndAfter, kWholeLine };

/// What one run does, built from the settings and the command line.
struct FinderRequest {
  std::string current_directory;  // "C:\DOC\", always ending in one backslash
  std::string key;                // keyword, or the pattern of a listing
  std::string target;             // reference page, or the /F file or pattern
  std::string directory_part;     // up to and including the last backslash
  TargetMode target_mode = TargetMode::kReference;
  PickupMode pickup = PickupMode::kFirstLine;
  bool help = false;
  bool path_word = false;
  bool key_wildcard = false;
  bool target_wildcard = false;
  std::string result_path;  // current directory + result page name
};

/// Reads the argument words in order. `current_directory` is the current
/// drive and directory ("C:\DOC" or "C:\"); /B changes the button characters
/// in `settings`.
FinderRequest ParseFinderCommandLine(const std::vector<std::string>& words,
                                     const std::string& current_directory,
                                     FinderSettings* settings);

}  // namespace hx::keyword_finder
