// hxtree's command line: options, the path word and the search path it gives.
#pragma once

#include <string>
#include <vector>

namespace hx::dir_tree {

/// Longest path word and search path that hxtree accepts.
constexpr size_t kPathWordMax = 63;

struct TreeCommand {
  bool help = false;
  bool include_subdirectories = false;
  bool path_too_long = false;  // the path word was longer than kPathWordMax
  std::string path_word;       // the last path word (cut), empty when none
  std::string search_path;     // directory part and pattern
};

/// The current directory as hxtree uses it: always ending in one backslash.
std::string WithTrailingBackslash(std::string dir);

/// Reads the words; `current_dir` ends in a backslash. An invalid path word
/// (a drive and colon without a backslash after them) sets `help`.
TreeCommand ParseTreeCommandLine(const std::vector<std::string>& words,
                                 const std::string& current_dir);

/// True when the search path does not begin with the current directory
/// (blind to ASCII case): file lines then carry the directory part.
bool NeedsFullPath(const std::string& search_path, const std::string& current_dir);

}  // namespace hx::dir_tree
