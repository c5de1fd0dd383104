// One page line on the screen: tabs expanded, cut at the right edge without
// splitting a character.
#pragma once

#include <string>
#include <string_view>

#include "common/text.h"

namespace hx::viewer {

/// The line image of `text` drawn from screen column `column`: tabs become
/// blanks up to the next multiple of 8 display columns, other characters
/// stay; an image wider than 78 - column columns is cut there, a character
/// that begins before that column kept whole.
std::string BuildLineImage(std::string_view text, int column,
                           TextEncoding encoding = TextEncoding::kShiftJis);

/// Draws `text` from (column, row) as plain text, with the cursor hidden.
void DrawLine(std::string_view text, int column, int row,
              TextEncoding encoding = TextEncoding::kShiftJis);

}  // namespace hx::viewer
