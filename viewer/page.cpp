// Page loading and page drawing.
#include "viewer/page.h"

#include <algorithm>
#include <new>

#include "console.h"
#include "dos_file.h"
#include "dos_text.h"
#include "file_text.h"
#include "text_util.h"
#include "viewer/line_drawing.h"
#include "viewer/status_line.h"
#include "viewer/wrapped_lines.h"

namespace hx::viewer {
namespace {

// The line table keeps one entry for the end position; -1: no limit.
long long LineTableEntries(const ViewerState& state) {
  const long long lines_max = state.config.page_limit.lines_max;
  return lines_max < 0 ? -1 : lines_max + 1;
}

// Reads the whole file into the page buffer (file length + 1 bytes) with one
// read. Returns the text length, which ends at the first Ctrl+Z, or -1 on a
// read error. An EUC-JP or UTF-16 file is converted to UTF-8 in the buffer
// (its Ctrl+Z is the character, not a byte of one).
long ReadPageText(DosFile& file, std::string& buffer, long file_length, FileEncoding* encoding) {
  const long total = file.ReadFull(buffer.data(), static_cast<size_t>(file_length));
  if (total < 0) return -1;
  std::string_view raw(buffer.data(), static_cast<size_t>(total));
  *encoding = FileEncodingOfText(raw);
  if (ReadThroughUtf8(*encoding)) {
    buffer = FileTextToUtf8(*encoding, raw);
    raw = buffer;
    buffer.push_back('\0');
  }
  const size_t eof = raw.find(kDosEof);
  return eof == std::string_view::npos ? static_cast<long>(raw.size()) : static_cast<long>(eof);
}

// Waits for the key that follows a loading message; the page stays unloaded.
LoadResult RefuseAfterMessage(ViewerState& state) {
  ReleasePage(state);
  ConsoleReadKey();
  return LoadResult::kRefused;
}

LoadResult LoadPageFile(ViewerState& state) {
  const char* path = state.page_path.c_str();
  DosFile file;
  if (!file.Open(state.page_path, DosFile::Mode::kRead)) {
    // Only what does not exist is offered to be created.
    switch (WhyNotReadable(state.page_path)) {
      case ReadRefusal::kMissing: return LoadResult::kMissing;
      case ReadRefusal::kNotRegularFile:
        ConsoleWriteWrapped(FormatText("-%s- is not a regular file.", path));
        break;
      case ReadRefusal::kCannotRead:
        ConsoleWriteWrapped(FormatText("-%s- cannot be read.", path));
        break;
    }
    return RefuseAfterMessage(state);
  }
  const long length = file.Size();
  if (length == 0) {
    ConsoleWriteWrapped(FormatText("-%s- is not a TEXT.", path));
    return RefuseAfterMessage(state);
  }
  const PageLimit& limit = state.config.page_limit;
  if (limit.bytes_max >= 0 && length > limit.bytes_max) {
    ConsoleWriteWrapped(
        FormatText("-%s- is bigger than %lldkb. Make it small.", path, limit.kilobytes_shown));
    return RefuseAfterMessage(state);
  }
  try {
    state.page_buffer.assign(static_cast<size_t>(std::max(length, 0L)) + 1, '\0');
  } catch (const std::bad_alloc&) {
    ConsoleWrite("No more memory!");
    return RefuseAfterMessage(state);
  }
  FileEncoding file_encoding = FileEncoding::kShiftJis;
  const long text_length =
      length < 0 ? -1 : ReadPageText(file, state.page_buffer, length, &file_encoding);
  (void)file.Close();  // only read
  if (text_length < 0) {
    ConsoleWriteWrapped(FormatText("Error while reading -%s- ", path));
    return RefuseAfterMessage(state);
  }
  if (!IndexPage(state, static_cast<size_t>(text_length))) {
    ConsolePrintf("Exceed %lld line", LineTableEntries(state));
    return RefuseAfterMessage(state);
  }
  // Bytes after the text's end (a Ctrl+Z) are no part of the page: a rewrite
  // of the page must not bring them back as text.
  state.page_buffer.resize(static_cast<size_t>(text_length) + 1);
  const std::string_view text(state.page_buffer.data(), static_cast<size_t>(text_length));
  state.page_file_encoding = file_encoding;
  state.page_encoding = TextEncodingAsRead(file_encoding);
  // A byte-order mark is no text of the first line; a rewrite puts it back.
  state.page_has_bom = file_encoding == FileEncoding::kUtf8 && text.starts_with(kUtf8Bom);
  if (state.page_has_bom) state.lines[0].offset += kUtf8Bom.size();
  state.page_loaded = true;
  return LoadResult::kLoaded;
}

// After a reload that made the page shorter the cursor goes to the end; a
// start line beyond the page starts at the end position.
void ClampStartPosition(ViewerState& state, int old_line_count) {
  const int count = state.line_count();
  const int p = state.page_size;
  if (old_line_count > count) GoToEndPosition(state);
  if (static_cast<long long>(state.page_number) * p + state.pending_start_row > count) {
    state.page_number = count / p;
    state.pending_start_row = count % p;
  }
}

}  // namespace

bool IndexPage(ViewerState& state, size_t text_length) {
  char* text = state.page_buffer.data();
  const char open = state.config.open_button;
  const char close = state.config.close_button;
  state.lines.clear();
  const long long entries = LineTableEntries(state);
  size_t pos = 0;
  bool cr_lf_seen = false;
  bool lf_seen = false;
  while (true) {
    PageLine line{pos, ' '};
    bool open_seen = false;
    while (pos < text_length && text[pos] != '\n') {
      // A CR directly before the LF is part of the line end, not of the
      // line, so it never counts as a button character.
      const bool line_end_cr = text[pos] == '\r' && pos + 1 < text_length && text[pos + 1] == '\n';
      if (!line_end_cr && text[pos] == open) open_seen = true;
      if (!line_end_cr && text[pos] == close && open_seen) {
        line.flag = '.';
        open_seen = false;
      }
      ++pos;
    }
    if (pos < text_length) {
      // A CR directly before the LF belongs to the line end.
      lf_seen = true;
      if (pos > line.offset && text[pos - 1] == '\r') {
        text[pos - 1] = '\0';
        cr_lf_seen = true;
      }
      text[pos++] = '\0';
    }
    state.lines.push_back(line);
    if (pos >= text_length || (entries >= 0 && state.line_count() >= entries)) break;
  }
  text[pos] = '\0';
  // A rewrite of the page keeps its line ends: LF alone only where no line
  // ends in CR LF.
  state.page_line_end = lf_seen && !cr_lf_seen ? "\n" : "\r\n";
  return entries < 0 || state.line_count() < entries;
}

void ReleasePage(ViewerState& state) {
  state.page_loaded = false;
  state.page_encoding = TextEncoding::kShiftJis;
  state.page_file_encoding = FileEncoding::kShiftJis;
  state.page_has_bom = false;
  std::string().swap(state.page_buffer);
  state.lines.clear();
}

void GoToEndPosition(ViewerState& state) {
  state.page_number = state.line_count() / state.page_size;
  state.cursor_row = state.line_count() % state.page_size;
}

void NormalizePosition(ViewerState& state) {
  const long long p = state.page_size;
  long long index = state.page_number * p + state.cursor_row + state.pending_start_row;
  index = std::clamp<long long>(index, 0, state.line_count());
  state.page_number = static_cast<int>(index / p);
  state.cursor_row = static_cast<int>(index % p);
  state.pending_start_row = 0;
}

void ClearScreen(ViewerState& state) {
  const long long index =
      static_cast<long long>(state.page_number) * state.page_size + state.cursor_row;
  const int page_size = ConsoleClearScreen();
  if (page_size == state.page_size || page_size <= 0) return;
  state.page_size = page_size;
  state.page_number = static_cast<int>(index / page_size);
  state.cursor_row = static_cast<int>(index % page_size);
}

LoadResult LoadPage(ViewerState& state) {
  const int old_line_count = state.page_loaded ? state.line_count() : 0;
  ReleasePage(state);
  const LoadResult result = LoadPageFile(state);
  if (result != LoadResult::kLoaded) {
    // Nothing of the old page stays in use: an empty page at its top.
    ReleasePage(state);
    state.page_number = state.cursor_row = state.pending_start_row = 0;
    return result;
  }
  ClampStartPosition(state, old_line_count);
  return result;
}

int TextColumn(const ViewerState& state) {
  if (!state.config.line_numbers) return 1;
  return 2 + static_cast<int>(std::to_string(std::max(state.line_count() - 1, 0)).size());
}

namespace {

// The line flag and, with "number=on", the margin on `screen_row`.
void DrawLineStart(const ViewerState& state, int index, int screen_row, int columns) {
  ConsolePlaceCursor(0, screen_row);
  ConsolePutChar(static_cast<unsigned char>(state.lines[index].flag));
  const int text_column = TextColumn(state);
  if (text_column > 1) {
    // The margin: the index right-aligned, a blank before the text.
    std::string number = std::to_string(index);
    number.insert(0, static_cast<size_t>(text_column - 2) - number.size(), ' ');
    ConsoleWrite(std::string_view(number).substr(
        0, columns > 1 ? std::min<size_t>(number.size(), static_cast<size_t>(columns - 1)) : 0));
  }
}

// With "wrap=on": the lines from wrap_first on, each on its rows, as far as
// the screen page's rows go.
void DrawWrappedLines(ViewerState& state, int rows, int columns, const KeywordMatcher* hits) {
  FitCursorLine(state, columns);
  const int p = state.page_size;
  const int count = state.line_count();
  int screen_row = 0;
  for (int row = state.wrap_first; row < rows && screen_row < p; ++row) {
    const int index = state.page_number * p + row;
    if (index >= count) {
      ++screen_row;
      continue;
    }
    DrawLineStart(state, index, screen_row, columns);
    const std::string_view text = state.LineText(index);
    for (size_t skip : WrapStarts(text, TextColumn(state), state.page_encoding, columns)) {
      if (screen_row >= p) break;
      DrawLine(text, TextColumn(state), screen_row++, state.page_encoding, columns, hits, skip);
    }
  }
}

}  // namespace

void DrawPage(ViewerState& state) {
  NormalizePosition(state);
  const int p = state.page_size;
  const int count = state.line_count();
  const int rows = (count / p == state.page_number) ? count % p + 1 : p;
  const int columns = ConsoleColumns();
  const KeywordMatchers hits(state.last_keyword);
  const KeywordMatcher* shown_hits =
      state.last_keyword.empty() ? nullptr : &hits.For(state.page_encoding);
  if (state.config.wrap) {
    DrawWrappedLines(state, rows, columns, shown_hits);
  } else {
    for (int row = 0; row < rows; ++row) {
      const int index = state.page_number * p + row;
      if (index >= count) continue;
      DrawLineStart(state, index, row, columns);
      DrawLine(state.LineText(index), TextColumn(state), row, state.page_encoding, columns,
               shown_hits, state.scroll_columns);
    }
  }
  PlaceCursorLine(state);
  ConsoleShowCursor(true);
}

int CursorRowOnScreen(const ViewerState& state) {
  if (!state.config.wrap) return state.cursor_row;
  return std::max(CursorScreenRow(state, ConsoleColumns()), 0);
}

void PlaceCursorLine(ViewerState& state) {
  if (state.config.wrap && CursorScreenRow(state, ConsoleColumns()) < 0) {
    // The cursor line is out of sight: the rows move to show it.
    ClearScreen(state);
    DrawPage(state);
    return;
  }
  if (state.config.status_line) DrawStatusLine(state);
  ConsolePlaceCursor(0, CursorRowOnScreen(state));
}

}  // namespace hx::viewer
