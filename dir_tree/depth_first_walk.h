// A depth-first walk whose levels are listed on worker threads ahead of the
// walk and handed over strictly in walk order, so that the page is the one a
// single thread writes.
#pragma once

#include <functional>

#include "dir_tree/tree_level.h"

namespace hx::dir_tree {

/// Levels listed ahead of the one being handed over, at most, per thread:
/// what bounds the memory the walk holds.
constexpr int kLevelsAheadPerThread = 4;

/// Lists `root` and everything below it with `list` on `threads` threads (the
/// calling one included) and hands each level to `take` in depth-first
/// order: a level, then each of its subdirectories with everything below
/// it, in turn. Stops early when `take` returns false.
void WalkDepthFirst(TreeLevel root, int threads,
                    const std::function<LevelListing(const TreeLevel&)>& list,
                    const std::function<bool(LevelListing&)>& take);

}  // namespace hx::dir_tree
