// The page directory change: makes the page's drive and directory current and
// the page file path absolute.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Makes the drive and directory of `path` current, records them in
/// state.current_drive and state.current_directory, and sets state.page_path
/// to the absolute form of `path`. A relative path with a directory part
/// (SUB\PAGE.HPT) enters that directory, so that it is the page's own. When a
/// directory cannot be entered, the commands stop there and a relative path
/// becomes the absolute form of `path` as given.
void PageDirectoryChange(ViewerState& state, const std::string& path);

/// The interpreter commands that make the directory of `path` current, in
/// their order: "X:" and "cd ..." for a path with a drive, "cd ..." for a
/// root path or a relative path with a directory part, none otherwise.
std::vector<std::string> DirectoryChangeCommands(const std::string& path);

}  // namespace hx::viewer
