// The page files of a folder tree that a link walk never met.
#pragma once

#include <functional>
#include <string>

#include "link_walk.h"

namespace hx::link_check {

/// Calls `take` with the absolute DOS path of each page file (a name ending
/// in ".hpt", blind to case) under `folder` and its subfolders, in name
/// order (CP932 byte order), files before the subfolders, that `walk` did
/// not name. Links to folders are not entered. `take` returns false to stop.
void ForEachOrphan(const LinkWalk& walk, const std::string& folder,
                   const std::function<bool(const std::string& dos_path)>& take);

}  // namespace hx::link_check
