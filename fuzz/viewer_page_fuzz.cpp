// The viewer's page splitting and line drawing on any file bytes. The first
// two input bytes are the button characters, the rest is the page file. Each
// line must come back exactly as the file holds it, with the line flag of the
// left-to-right button test, and a drawn line is never wider than the screen
// (a bell takes no column) and never ends inside a double-byte character.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "viewer/line_drawing.h"
#include "viewer/page.h"
#include "viewer/wrapped_lines.h"

namespace {

struct ExpectedLine {
  std::string text;
  char flag;
};

// The lines of the page text: LF ends a line, a CR right before it belongs to
// the line end; a last line end starts no further line.
std::vector<ExpectedLine> ExpectedLines(std::string_view text, char open, char close) {
  std::vector<ExpectedLine> lines;
  size_t pos = 0;
  do {
    size_t end = text.find('\n', pos);
    bool has_end = end != std::string_view::npos;
    if (!has_end) end = text.size();
    std::string line(text.substr(pos, end - pos));
    if (has_end && !line.empty() && line.back() == '\r') line.pop_back();
    char flag = ' ';
    bool open_seen = false;
    for (char c : line) {
      if (c == open) open_seen = true;
      if (c == close && open_seen) {
        flag = '.';
        open_seen = false;
      }
    }
    lines.push_back({line, flag});
    pos = has_end ? end + 1 : end;
  } while (pos < text.size());
  return lines;
}

// A Shift-JIS line image takes one column a byte, but a bell rings and
// takes none: the image takes at most `room` columns, or one more where that
// column's byte completes a double-byte character begun before the edge.
void CheckFitsTheEdge(std::string_view image, size_t room, const char* fits,
                      const char* completes) {
  size_t columns = 0;
  for (size_t i = 0; i < image.size(); ++i) {
    if (image[i] == '\a') continue;
    if (columns == room) {
      hx::fuzz::Check(hx::SjisKindAt(image, i) == hx::SjisByteKind::kTrail, completes);
    }
    ++columns;
  }
  hx::fuzz::Check(columns <= room + 1, fits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  if (size < 2) return 0;
  std::string_view input = hx::fuzz::AsText(data, size);
  hx::viewer::ViewerState state;
  state.config.open_button = input[0];
  state.config.close_button = input[1];
  std::string_view file = input.substr(2);
  if (file.empty() || file.size() > hx::viewer::kPageBytesMax) return 0;

  // As the loader reads it: the file's bytes up to a Ctrl+Z, one byte more.
  std::string_view text = file.substr(0, file.find(hx::kDosEof));
  state.page_buffer.assign(file.size() + 1, '\0');
  state.page_buffer.replace(0, text.size(), text);
  bool fits = hx::viewer::IndexPage(state, text.size());

  std::vector<ExpectedLine> expected =
      ExpectedLines(text, state.config.open_button, state.config.close_button);
  const size_t table = hx::viewer::kPageLinesMax + 1;
  Check(fits == (expected.size() < table), "too many lines exactly when the table is full");
  Check(state.lines.size() == std::min(expected.size(), table), "line count");
  Check(state.page_buffer.size() == file.size() + 1, "page buffer keeps its size");
  if (!fits) return 0;
  state.page_loaded = true;

  for (size_t i = 0; i < state.lines.size(); ++i) {
    const hx::viewer::PageLine& line = state.lines[i];
    const std::string& want = expected[i].text;
    Check(line.offset + want.size() < state.page_buffer.size(), "line inside the buffer");
    Check(state.page_buffer.compare(line.offset, want.size(), want) == 0, "line bytes");
    Check(state.page_buffer[line.offset + want.size()] == '\0', "line ends in a NUL");
    Check(line.flag == expected[i].flag, "line flag");

    for (int column : {0, 1, 40, 78}) {
      std::string image = hx::viewer::BuildLineImage(state.LineText(static_cast<int>(i)), column);
      const size_t room = static_cast<size_t>(78 - column);
      Check(image.find('\t') == std::string::npos, "tabs expanded");
      CheckFitsTheEdge(image, room, "line image fits the screen",
                       "one column past the edge only to complete a character");
    }
    // A wide screen and a scroll: the cut moves to the edge.
    const std::string_view line_text = state.LineText(static_cast<int>(i));
    for (size_t skip : {size_t{0}, size_t{1}, size_t{37}}) {
      const std::string image =
          hx::viewer::BuildLineImage(line_text, 1, hx::TextEncoding::kShiftJis, 132, skip);
      const size_t room = static_cast<size_t>(hx::viewer::LineEndColumn(132) - 1);
      CheckFitsTheEdge(image, room, "scrolled image fits the wide screen",
                       "one column past the wide edge only to complete a character");
    }
    const std::vector<size_t> starts =
        hx::viewer::WrapStarts(line_text, 1, hx::TextEncoding::kShiftJis, 80);
    for (size_t k = 1; k < starts.size(); ++k) {
      Check(starts[k] > starts[k - 1], "wrapped rows move on");
    }
  }
  return 0;
}
