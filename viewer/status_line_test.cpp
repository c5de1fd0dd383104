/*
 * Checks StatusText on a state filled in by hand, with no page loaded.
 */
#include "viewer/status_line.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

TEST(StatusText, PathLineAndShare) {
  ViewerState state;
  state.page_path = "C:\\DOC\\A.HPT";
  state.lines.assign(200, PageLine{});
  const struct {
    int page_number, cursor_row;
    const char* text;
  } cases[] = {
      {0, 0, "C:\\DOC\\A.HPT  1/200  0%"},
      {0, 1, "C:\\DOC\\A.HPT  2/200  1%"},
      {8, 7, "C:\\DOC\\A.HPT  200/200  100%"},
      {8, 8, "C:\\DOC\\A.HPT  end/200  100%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    state.page_number = c.page_number;
    state.cursor_row = c.cursor_row;
    EXPECT_EQ(StatusText(state), c.text);
  }
}

}  // namespace
}  // namespace hx::viewer
