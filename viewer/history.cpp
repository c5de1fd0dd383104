// The session history file.
#include "viewer/history.h"

#include <algorithm>
#include <vector>

#include "config_path.h"
#include "dos_file.h"
#include "dos_text.h"
#include "listed_name.h"
#include "text.h"
#include "text_detect.h"
#include "text_util.h"

namespace hx::viewer {
namespace {

// Records hold the position in screen pages of 24 lines, the size of the
// 80 by 25 screen, whatever the terminal's size: so a record read back on a
// terminal of another size still leads to the line it was written for.
constexpr int kRecordPageSize = 24;
// The cursor row as the 16-bit value it was; the page number further: a page
// of more than 786,431 lines has page numbers past 32767.
constexpr long long kRowMax = 32767;
constexpr long long kPageNumberMax = kHistoryPageNumberMax;
static_assert(kPageNumberMax * kRecordPageSize + kRowMax <= INT_MAX);

bool IsFieldSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The path field of a record: the path as it is, unless it holds a byte the
// reader would take for the end of the field or of the line; then the quoted
// form of listed names, which holds none.
std::string PathField(const std::string& path) {
  const bool splits = std::any_of(path.begin(), path.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
  });
  return splits ? QuoteName(path) : path;
}

std::string PathOfField(std::string_view field) {
  return UnquoteName(field).value_or(std::string(field));
}

// A decimal number from 0 to `max`, or -1.
int ParsePosition(std::string_view field, long long max) {
  if (field.empty() || field.size() > 10) return -1;
  long long value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= max ? static_cast<int>(value) : -1;
}

// The history is written in DOS form (Shift-JIS, a character it lacks as its
// escape), whatever its records look like: guessing from the bytes would take
// a Shift-JIS path that happens to be valid UTF-8 for UTF-8 and pop another
// path. Only a file that begins with a UTF-8 byte-order mark (one made by
// hand) is taken as UTF-8.
TextEncoding HistoryEncoding(std::string_view data) {
  return data.starts_with(kUtf8Bom) ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
}

// The record (DOS form) as the history `data` takes it.
std::string RecordForHistory(std::string_view data, const std::string& record) {
  return NameForPage(record, HistoryEncoding(data));
}

}  // namespace

std::string FormatHistoryRecord(const std::string& page_path, int page_number, int cursor_row) {
  return PathField(page_path) + " " + std::to_string(page_number) + " " +
         std::to_string(cursor_row);
}

namespace {

// The record (without its line end) of the state's page and cursor line.
std::string RecordOf(const ViewerState& state) {
  const long long line = state.cursor_line();
  return FormatHistoryRecord(state.page_path, static_cast<int>(line / kRecordPageSize),
                             static_cast<int>(line % kRecordPageSize));
}

}  // namespace

std::vector<HistoryRecord> HistoryRecords(std::string_view file_bytes) {
  std::vector<HistoryRecord> records;
  // Text mode: the data ends at a Ctrl+Z.
  std::string_view text = file_bytes.substr(0, file_bytes.find(kDosEof));
  const TextEncoding encoding = HistoryEncoding(text);
  size_t line_start = encoding == TextEncoding::kUtf8 ? kUtf8Bom.size() : 0;
  while (line_start < text.size()) {
    size_t line_end = text.find('\n', line_start);
    size_t next = line_end == std::string_view::npos ? text.size() : line_end + 1;
    std::vector<std::string_view> fields =
        SplitFields(text.substr(line_start, next - line_start), IsFieldSeparator);
    if (fields.size() == 3) {
      int page = ParsePosition(fields[1], kPageNumberMax);
      int row = ParsePosition(fields[2], kRowMax);
      if (page >= 0 && row >= 0) {
        HistoryRecord& record = records.emplace_back();
        record.found = true;
        record.page_path = NameFromText(encoding, PathOfField(fields[0]));
        record.page_number = page;
        record.cursor_row = row;
        record.cut_length = line_start;
      }
    }
    line_start = next;
  }
  return records;
}

HistoryRecord LastHistoryRecord(std::string_view file_bytes) {
  std::vector<HistoryRecord> records = HistoryRecords(file_bytes);
  return records.empty() ? HistoryRecord{} : records.back();
}

namespace {

// Appends the record of the state's page and position to the stack file at
// `path`, under its lock.
bool AppendRecord(const std::string& path, const ViewerState& state) {
  // A record that could not be read back would make the pop take the one
  // before it.
  if (state.cursor_line() / kRecordPageSize > kPageNumberMax) return false;
  // Under the lock no other viewer appends or pops until this record is whole.
  DosFile file;
  if (!file.OpenLockedAppend(path, true)) return false;
  std::string data;
  if (!ReadToEnd(file, &data)) return false;
  // The text of the file ends at a Ctrl+Z: a record appended after one could
  // never be read back, so the file is cut there first (as DOS cuts a final
  // Ctrl+Z when it opens a text file for appending). A last line without its
  // line end (a file edited by hand) gets one, so that the new record starts
  // a line of its own.
  const size_t eof = data.find(kDosEof);
  if (eof != std::string::npos) {
    if (!file.TruncateTo(static_cast<long>(eof))) return false;
    data.resize(eof);
  }
  const std::string prefix = !data.empty() && data.back() != '\n' ? "\n" : "";
  const std::string record = prefix + RecordOf(state) + "\n";
  // A record cut short (a full disk) is taken back off, so that the file
  // never holds a broken line.
  const bool written = file.AppendWhole(DosTextEncode(RecordForHistory(data, record)));
  return file.Close() && written;
}

}  // namespace

bool PushHistory(const ViewerState& state) {
  return AppendRecord(SessionHistoryPath(state.config.config_path), state);
}

bool PushForward(const ViewerState& state) {
  return AppendRecord(SessionForwardPath(state.config.config_path), state);
}

namespace {

// Removes the most recent record from the file at `path` and gives it; false
// when there is none or the file cannot be cut.
bool TakeLastRecord(const std::string& path, HistoryRecord* record) {
  DosFile file;
  if (!file.OpenLocked(path, DosFile::Mode::kReadWrite)) return false;
  std::string data;
  if (!ReadToEnd(file, &data)) return false;
  *record = LastHistoryRecord(data);
  const long length = record->found ? static_cast<long>(record->cut_length) : file.Size();
  // A record is taken only once it is off the file: otherwise every later
  // start would take the same one again. The file is deleted while the lock
  // is held, so that a push waiting for it opens a new file.
  if (length <= 0) {
    if (!DosDelete(path) && !file.TruncateTo(0)) return false;
  } else if (record->found && !file.TruncateTo(length)) {
    return false;
  }
  (void)file.Close();  // the record is off the file: nothing is left to write
  return record->found;
}

}  // namespace

bool PopHistory(ViewerState& state) {
  HistoryRecord record;
  if (!TakeLastRecord(SessionHistoryPath(state.config.config_path), &record)) return false;
  state.page_path = record.page_path;
  const long long line =
      static_cast<long long>(record.page_number) * kRecordPageSize + record.cursor_row;
  state.page_number = static_cast<int>(line / state.page_size);
  state.cursor_row = static_cast<int>(line % state.page_size);
  return true;
}

bool DropHistoryPush(const ViewerState& state) {
  const std::string path = SessionHistoryPath(state.config.config_path);
  DosFile file;
  if (!file.OpenLocked(path, DosFile::Mode::kReadWrite)) return false;
  std::string data;
  if (!ReadToEnd(file, &data)) return false;
  // Other viewers may have pushed since: the record is looked for from the
  // end, at a line start, and only its own line goes.
  const std::string line = DosTextEncode(RecordForHistory(data, RecordOf(state) + "\n"));
  size_t at = data.rfind(line);
  while (at != std::string::npos && at != 0 && data[at - 1] != '\n') at = data.rfind(line, at - 1);
  if (at == std::string::npos) return false;
  const std::string rest = data.substr(at + line.size());
  if (at == 0 && rest.empty()) return DosDelete(path) || file.TruncateTo(0);
  if (!file.TruncateTo(static_cast<long>(at)) || file.Seek(0, DosFile::Whence::kEnd) < 0 ||
      !file.Write(rest)) {
    return false;
  }
  return file.Close();
}

bool HistoryWritable(const std::string& config_path) {
  DosFile file;
  return file.OpenLocked(SessionHistoryPath(config_path), DosFile::Mode::kReadWrite) &&
         file.Close();
}

void DeleteHistory(const ViewerState& state) {
  DosDelete(SessionHistoryPath(state.config.config_path));
}

bool PopForward(const ViewerConfig& config, HistoryRecord* record) {
  return TakeLastRecord(SessionForwardPath(config.config_path), record);
}

void ClearForward(const ViewerConfig& config) { DosDelete(SessionForwardPath(config.config_path)); }

int RecordLineIndex(const HistoryRecord& record) {
  return record.page_number * kRecordPageSize + record.cursor_row;
}

}  // namespace hx::viewer
