// The session history: a stack of "path page row" records in a file next to
// the configuration file.
#pragma once

#include <string>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The configuration file path with its last character replaced by "@".
std::string HistoryPath(const std::string& config_path);
/// Appends a record of the current page and position; false when the file
/// cannot be opened for appending or written.
bool PushHistory(const ViewerState& state);
/// Takes the most recent record into page_path, page_number and cursor_row
/// and removes it from the file; false (state unchanged) when there is none.
bool PopHistory(ViewerState& state);
/// Deletes the history file; a missing file is no error.
void DeleteHistory(const ViewerState& state);

}  // namespace hx::viewer
