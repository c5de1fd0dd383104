// One directory of hxtree's tree walk, listed on its own so that levels can
// be listed on several threads and written in walk order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dir_tree/tree_lister.h"
#include "dos_file.h"

namespace hx::dir_tree {

/// A directory to list: its search path (directory part and pattern) and,
/// below the first level, where its parent's search found it.
struct TreeLevel {
  std::string search_path;
  std::optional<DosFinder::Location> location;
};

/// What one level adds to the walk.
struct LevelListing {
  std::string text;  // the header and file lines, "\n" line ends; empty without files
  long file_lines = 0;
  std::string refusal;                    // the message for a search path too long to list
  std::vector<TreeLevel> subdirectories;  // to walk next, in directory order
};

/// Lists one level: the files that match its pattern and the subdirectories
/// to enter (attribute byte exactly "directory", no dot name, no link).
/// Reads no state but its arguments, so levels may be listed at once.
LevelListing ListTreeLevel(const TreeLevel& level, const ListingOptions& options);

}  // namespace hx::dir_tree
