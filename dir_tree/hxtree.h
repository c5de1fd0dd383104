// hxtree: writes the listing page of a directory (tree) and hands over to the viewer.
#pragma once

#include <string>
#include <vector>

namespace hx::dir_tree {

/// Runs hxtree with its command-line words (CP932). Returns the exit status;
/// on success it does not return (the viewer takes its place).
int RunHxtree(const std::vector<std::string>& words);

}  // namespace hx::dir_tree
