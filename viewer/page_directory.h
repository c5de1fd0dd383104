// The page directory change: makes the page's drive and directory current and
// the page file path absolute.
#pragma once

#include <string>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Makes the drive and directory of `path` current, records them in
/// state.current_drive and state.current_directory, and sets state.page_path
/// to the absolute form of `path`.
void PageDirectoryChange(ViewerState& state, const std::string& path);

}  // namespace hx::viewer
