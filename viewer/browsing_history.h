// Where the user has been: the session history shown as a page, and the
// forward step back to a page that ESC left.
#pragma once

#include <string>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The history page beside the session history file: the configuration
/// path with "$" for its last character.
std::string HistoryPagePath(const std::string& config_path);

/// The text of the history page for the history file's bytes: a title line,
/// then one line a record, newest first, each with a button that starts the
/// viewer on that page at that line.
std::string HistoryPageText(std::string_view history_bytes, const ViewerConfig& config);

/// Writes the history page and shows it in a new viewer (in this one's
/// place, so ESC comes back here); says so on the last row when the history
/// is empty or the page cannot be written.
void ShowHistoryPage(ViewerState& state);

/// ESC is leaving the page: keeps it on the forward stack when the session
/// history leads back to another page.
void RememberForward(const ViewerState& state);

/// Opens the page that ESC left last, at its line, in this viewer's place;
/// says so on the last row when there is none.
void GoForward(ViewerState& state);

}  // namespace hx::viewer
