// The session history: a stack of "path page row" records in a file next to
// the configuration file.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The largest page number of a record, in screen pages of 24 lines: with
/// any cursor row up to 32767 the line it gives stays an int.
inline constexpr int kHistoryPageNumberMax = (INT_MAX - 32767) / 24;

/// Appends a record of the current page and position; false when the file
/// cannot be opened for appending or written, or when the cursor line lies
/// past what a record holds (kHistoryPageNumberMax). The record gives the cursor
/// line as page number and row in screen pages of 24 lines, whatever P is.
bool PushHistory(const ViewerState& state);
/// Takes the most recent record into page_path, page_number and cursor_row
/// (its line, in screen pages of the current P) and removes it from the
/// file; false (state unchanged) when there is none.
bool PopHistory(ViewerState& state);
/// Takes back the record that PushHistory wrote for this same state (its
/// program did not start), wherever later pushes have put it; the file is
/// deleted when nothing else is left. False when it is not found or the
/// file cannot be rewritten.
bool DropHistoryPush(const ViewerState& state);
/// True when the history file of `config_path` exists and can be cut, as a
/// pop needs.
bool HistoryWritable(const std::string& config_path);
/// Deletes the history file; a missing file is no error.
void DeleteHistory(const ViewerState& state);

/// One record without its line end: "C:\DOC\A.HPT 0 5". The path is written
/// as it is ("C:\DOC\50%.HPT" too); only a path holding a blank or a control
/// byte is written in the quoted form of listed names (common/listed_name.h),
/// so that every record stays one line of three fields.
std::string FormatHistoryRecord(const std::string& page_path, int page_number, int cursor_row);

/// The most recent record of a history file's bytes and where the file is
/// cut to remove it.
struct HistoryRecord {
  bool found = false;
  std::string page_path;
  int page_number = 0;
  int cursor_row = 0;
  size_t cut_length = 0;  // the file's new length: the start of the record's line
};
HistoryRecord LastHistoryRecord(std::string_view file_bytes);
/// Every record of a history file's bytes, oldest first.
std::vector<HistoryRecord> HistoryRecords(std::string_view file_bytes);
/// The line index a record leads to (its page number counts screen pages of
/// 24 lines).
int RecordLineIndex(const HistoryRecord& record);

/// The forward stack: the pages that ESC went back from, in a file beside
/// the history (SessionForwardPath), kept with the history's own rules
/// (appended under a lock, a record written in part taken back off).
/// PushForward appends the state's page and position; PopForward takes the
/// most recent record off (false when there is none); ClearForward deletes
/// the file.
bool PushForward(const ViewerState& state);
bool PopForward(const ViewerConfig& config, HistoryRecord* record);
void ClearForward(const ViewerConfig& config);

}  // namespace hx::viewer
