// The session history on any history file content. Input: a page number and
// a cursor row (one byte each; the row byte divided by 24 also shifts the
// page number left by 3 bits a step, so that page numbers reach past what a
// record holds), a page path, a NUL, then the file's bytes.
// Checks: a record's path is quoted only when a blank or a control byte would
// split it; a pop takes the last record it can read and cuts the file there,
// leaving the rest as it was; a push followed by a pop gives back the pushed
// position and leaves the file's text (up to a Ctrl+Z) as before the push;
// a push that refuses leaves the file as it was.
#include <algorithm>
#include <climits>
#include <string>

#include "fuzz/fuzz_support.h"
#include "viewer/history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  if (size < 2) return 0;
  std::string_view input = hx::fuzz::AsText(data, size);
  const int row_byte = static_cast<unsigned char>(input[1]);
  // At most the page number whose line still is an int.
  const int page_number = static_cast<int>(std::min<long long>(
      static_cast<long long>(static_cast<unsigned char>(input[0])) << (3 * (row_byte / 24)),
      (INT_MAX - 23) / 24));
  const int cursor_row = row_byte % 24;
  std::vector<std::string_view> parts = hx::fuzz::SplitAtNul(input.substr(2), 2);
  std::string page_path = "C:\\" + std::string(parts[0]);
  std::string_view file = parts.size() > 1 ? parts[1] : std::string_view();

  // The record reader on its own.
  hx::viewer::HistoryRecord last = hx::viewer::LastHistoryRecord(file);
  if (last.found) {
    Check(last.cut_length <= file.size(), "cut inside the file");
    Check(last.cut_length == 0 || file[last.cut_length - 1] == '\n', "cut at a line start");
  }
  std::string record = hx::viewer::FormatHistoryRecord(page_path, page_number, cursor_row);
  Check(record.find_first_of("\r\n") == std::string::npos, "a record is one line");
  // The path stands as it is ("%" and all) unless a blank or a control byte
  // would split it; then it is in the quoted form of listed names.
  const bool splits = std::any_of(page_path.begin(), page_path.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
  });
  Check(splits ? record.front() == '"' : record.starts_with(page_path + " "),
        "the path is quoted only when it would split");

  const hx::fuzz::TempDrive& drive = hx::fuzz::TempDrive::Get();
  hx::viewer::ViewerState state;
  state.config.config_path = "C:\\hxnav.ini";
  const std::string history = "hxnav.in@";

  // Pop on the file as it is.
  bool exists = false;
  if (!file.empty()) {
    drive.Write(history, file);
    hx::viewer::ViewerState popped = state;
    bool found = hx::viewer::PopHistory(popped);
    std::string after = drive.Read(history, &exists);
    Check(found == last.found, "pop finds what the reader finds");
    if (found) {
      Check(popped.page_path == last.page_path && popped.page_number == last.page_number &&
                popped.cursor_row == last.cursor_row,
            "pop takes the last record");
      Check(exists ? after == file.substr(0, last.cut_length) : last.cut_length == 0,
            "pop removes the last record only");
    } else {
      Check(exists && after == file, "a file without records stays as it was");
    }
  }

  // Push, then pop: the position comes back and the file is as before.
  if (file.empty()) {
    drive.Remove(history);
  } else {
    drive.Write(history, file);
  }
  state.page_path = page_path;
  state.page_number = page_number;
  state.cursor_row = cursor_row;
  if (page_number > hx::viewer::kHistoryPageNumberMax) {
    // A record that could not be read back is not written.
    Check(!hx::viewer::PushHistory(state), "push refuses a line past every record");
    std::string now = drive.Read(history, &exists);
    Check(file.empty() ? !exists : exists && now == file, "a refused push leaves the file");
    return 0;
  }
  Check(hx::viewer::PushHistory(state), "push succeeds");
  hx::viewer::ViewerState back;
  back.config.config_path = state.config.config_path;
  Check(hx::viewer::PopHistory(back), "the pushed record is found");
  Check(back.page_path == page_path && back.page_number == page_number &&
            back.cursor_row == cursor_row,
        "push then pop gives back the position");
  std::string after = drive.Read(history, &exists);
  std::string_view before = file.substr(0, file.find(hx::kDosEof));
  if (before.empty()) {
    Check(!exists, "a history of one record is deleted by its pop");
  } else {
    // A last line without its line end has got one.
    std::string want(before);
    if (want.back() != '\n') want += "\r\n";
    Check(exists && after == want, "push then pop leaves the text as it was");
  }
  return 0;
}
