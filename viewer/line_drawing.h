// One page line on the screen: tabs expanded, cut at the right edge without
// splitting a double-byte character.
#pragma once

#include <string>
#include <string_view>

namespace hx::viewer {

/// The line image of `text` drawn from screen column `column`: tabs become
/// blanks up to the next multiple of 8, other bytes stay; an image longer than
/// 78 - column bytes is cut there, one byte later when that byte completes a
/// double-byte character.
std::string BuildLineImage(std::string_view text, int column);

/// Draws `text` from (column, row) as plain text, with the cursor hidden.
void DrawLine(std::string_view text, int column, int row);

}  // namespace hx::viewer
