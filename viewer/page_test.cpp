/*
 * Checks how a page buffer is cut into lines and flagged, and how a cursor position is brought
 * into the page's range. Most tests pass their text through Indexed, which fills a ViewerState
 * without a file or a console, then compare the line table or the position fields. The line limit
 * test fills its own states because it needs the result of IndexPage, which Indexed drops. The
 * expected positions rest on the default page size of ViewerState, 24 rows.
 */
#include "viewer/page.h"

#include <gtest/gtest.h>

#include <vector>

namespace hx::viewer {
namespace {

// Indexes `text` as the page loading does after its read.
ViewerState Indexed(const std::string& text, char open = '<', char close = '>') {
  ViewerState state;
  state.config.open_button = open;
  state.config.close_button = close;
  // IndexPage writes a NUL at the end of the text, so the buffer must hold one byte more than the
  // length passed to it.
  state.page_buffer = text + '\0';
  IndexPage(state, text.size());
  state.page_loaded = true;
  return state;
}

std::vector<std::string> Lines(const ViewerState& state) {
  std::vector<std::string> lines;
  for (int i = 0; i < state.line_count(); ++i) lines.push_back(state.LineText(i));
  return lines;
}

using Strings = std::vector<std::string>;

// A line is stored before the end of the text is tested, so empty text still gives one empty line,
// while an LF at the very end starts no further line.
TEST(PageIndex, LineEnds) {
  const struct {
    const char* name;
    std::string text;
    Strings lines;
  } cases[] = {
      {"LF after each line", "a\nb\n", {"a", "b"}},
      {"last line without LF", "a\nb", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"only LF", "\n", {""}},
      {"empty text", "", {""}},
      {"lone CR stays", "a\rb\n", {"a\rb"}},
      {"empty lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(Indexed(c.text)), c.lines);
  }
}

// The flag needs an opening character with a closing one somewhere after it on the same line; in
// "close > then < open" the closing one comes too early to count.
TEST(PageIndex, LineFlags) {
  const struct {
    const char* line;
    char flag;
  } cases[] = {
      {"<a> and <b>", '.'},       {"open < only", ' '}, {"close > then < open", ' '},
      {"blank button <  >", '.'}, {"no button", ' '},   {"> <x>", '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ViewerState state = Indexed(c.line);
    EXPECT_EQ(state.lines[0].flag, c.flag);
  }
}

// With one byte for both roles, a single occurrence opens and at once closes, so "a|b" is flagged.
TEST(PageIndex, ConfiguredButtonCharacters) {
  ViewerState state = Indexed("[x]\n<y>\n", '[', ']');
  EXPECT_EQ(state.lines[0].flag, '.');
  EXPECT_EQ(state.lines[1].flag, ' ');
  // The same byte for both: each occurrence marks the line.
  EXPECT_EQ(Indexed("a|b\n", '|', '|').lines[0].flag, '.');
}

// A CR is left out of the button test only when an LF follows it directly. Elsewhere, even as the
// last byte of the text, it is an ordinary character and can close a button.
TEST(PageIndex, CrOfTheLineEndIsNoButtonCharacter) {
  const struct {
    const char* name;
    std::string text;
    char open, close;
    char flag;
  } cases[] = {
      {"CR as both, only in the line end", "ab\r\n", '\r', '\r', ' '},
      {"CR closing after an opening, in the line end", "[ab\r\n", '[', '\r', ' '},
      {"a lone CR inside the line still counts", "[a\rb\r\n", '[', '\r', '.'},
      {"CR at the very end without LF is part of the line", "[ab\r", '[', '\r', '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Indexed(c.text, c.open, c.close).lines[0].flag, c.flag);
  }
}

// The default limit lets 3083 lines pass. The 3084th fails even without a line end, since the text
// left after the last LF is a line too.
TEST(PageIndex, LineLimit) {
  std::string lines_3083;
  for (int i = 0; i < 3083; ++i) lines_3083 += "x\n";
  ViewerState ok;
  ok.page_buffer = lines_3083 + '\0';
  EXPECT_TRUE(IndexPage(ok, lines_3083.size()));
  EXPECT_EQ(ok.line_count(), 3083);

  const std::string lines_3084 = lines_3083 + "y";
  ViewerState too_many;
  too_many.page_buffer = lines_3084 + '\0';
  EXPECT_FALSE(IndexPage(too_many, lines_3084.size()));
}

// 24 lines fill the first screen page exactly, so the end position, index 24, falls on row 0 of
// page 1.
TEST(PagePosition, EndPosition) {
  std::string text;
  for (int i = 0; i < 24; ++i) text += "line\n";
  ViewerState state = Indexed(text);
  GoToEndPosition(state);
  EXPECT_EQ(state.page_number, 1);
  EXPECT_EQ(state.cursor_row, 0);
}

// Page, row and pending row are summed into one line index before clamping: 1 * 24 + 20 + 10 = 54
// gives page 2, row 6. The clamp allows the end position, so ten lines give row 10, not 9.
TEST(PagePosition, NormalizeBringsCombinedPositionIntoRange) {
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "l\n";
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "l\n";
  const struct {
    const char* name;
    const std::string* text;
    int page, row, pending;
    int want_page, want_row;
  } cases[] = {
      {"pending adds to row", &hundred, 1, 0, 6, 1, 6},
      {"row past the screen page moves on", &hundred, 1, 20, 10, 2, 6},
      {"beyond the end clamps to it", &ten, 0, 5, 20, 0, 10},
      {"far page clamps to end", &ten, 7, 3, 0, 0, 10},
      {"negative clamps to top", &ten, 0, -3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerState state = Indexed(*c.text);
    state.page_number = c.page;
    state.cursor_row = c.row;
    state.pending_start_row = c.pending;
    NormalizePosition(state);
    EXPECT_EQ(state.page_number, c.want_page);
    EXPECT_EQ(state.cursor_row, c.want_row);
    EXPECT_EQ(state.pending_start_row, 0);
  }
}

}  // namespace
}  // namespace hx::viewer
