// The session history file.
#include "viewer/history.h"

#include <cstdio>
#include <vector>

#include "common/config_path.h"
#include "common/dos_file.h"
#include "common/dos_text.h"

namespace hx::viewer {
namespace {

constexpr int kPositionMax = 32767;  // page number and cursor row are 16-bit values

bool IsFieldSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool NeedsEscape(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string EscapePath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (NeedsEscape(static_cast<unsigned char>(c))) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string UnescapePath(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '%' && i + 2 < field.size() && HexValue(field[i + 1]) >= 0 &&
        HexValue(field[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(field[i + 1]) * 16 + HexValue(field[i + 2])));
      i += 2;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

// A decimal number from 0 to kPositionMax, or -1.
int ParsePosition(std::string_view field) {
  if (field.empty() || field.size() > 5) return -1;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= kPositionMax ? value : -1;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsFieldSeparator(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsFieldSeparator(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

}  // namespace

std::string FormatHistoryRecord(const std::string& page_path, int page_number, int cursor_row) {
  return EscapePath(page_path) + " " + std::to_string(page_number) + " " +
         std::to_string(cursor_row);
}

HistoryRecord LastHistoryRecord(std::string_view file_bytes) {
  HistoryRecord record;
  // Text mode: the data ends at a Ctrl+Z.
  std::string_view text = file_bytes.substr(0, file_bytes.find(kDosEof));
  size_t line_start = 0;
  while (line_start < text.size()) {
    size_t line_end = text.find('\n', line_start);
    size_t next = line_end == std::string_view::npos ? text.size() : line_end + 1;
    std::vector<std::string_view> fields = Fields(text.substr(line_start, next - line_start));
    if (fields.size() == 3) {
      int page = ParsePosition(fields[1]);
      int row = ParsePosition(fields[2]);
      if (page >= 0 && row >= 0) {
        record.found = true;
        record.page_path = UnescapePath(fields[0]);
        record.page_number = page;
        record.cursor_row = row;
        record.cut_length = line_start;
      }
    }
    line_start = next;
  }
  return record;
}

bool PushHistory(const ViewerState& state) {
  const std::string path = SessionHistoryPath(state.config.config_path);
  // The text of the file ends at a Ctrl+Z: a record appended after one could
  // never be read back, so the file is cut there first (as DOS cuts a final
  // Ctrl+Z when it opens a text file for appending). A last line without its
  // line end (a file edited by hand) gets one, so that the new record starts
  // a line of its own.
  DosFile existing;
  std::string prefix;
  if (existing.Open(path, DosFile::Mode::kReadWrite)) {
    std::string data;
    if (ReadToEnd(existing, &data)) {
      const size_t eof = data.find(kDosEof);
      if (eof != std::string::npos) {
        if (existing.Seek(static_cast<long>(eof), DosFile::Whence::kBegin) < 0 ||
            !existing.Truncate()) {
          existing.Close();
          return false;
        }
        data.resize(eof);
      }
      if (!data.empty() && data.back() != '\n') prefix = "\n";
    }
    existing.Close();
  }
  TextWriter writer;
  if (!writer.Append(path)) return false;
  writer.Write(prefix + FormatHistoryRecord(state.page_path, state.page_number, state.cursor_row) +
               "\n");
  return writer.Close();
}

bool PopHistory(ViewerState& state) {
  const std::string path = SessionHistoryPath(state.config.config_path);
  DosFile file;
  if (!file.Open(path, DosFile::Mode::kReadWrite)) return false;
  std::string data;
  if (!ReadToEnd(file, &data)) return false;
  HistoryRecord record = LastHistoryRecord(data);
  if (record.found) {
    state.page_path = record.page_path;
    state.page_number = record.page_number;
    state.cursor_row = record.cursor_row;
    if (file.Seek(static_cast<long>(record.cut_length), DosFile::Whence::kBegin) >= 0) {
      file.Truncate();
    }
  }
  long length = record.found ? static_cast<long>(record.cut_length) : file.Size();
  file.Close();
  if (length <= 0) DosDelete(path);
  return record.found;
}

void DeleteHistory(const ViewerState& state) { DosDelete(SessionHistoryPath(state.config.config_path)); }

}  // namespace hx::viewer
