// One page line on the screen: tabs expanded, cut at the right edge without
// splitting a character, hits of a keyword in reverse video.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keyword_match.h"
#include "text.h"

namespace hx::viewer {

/// The last screen column a page line may use: 78 on the 80-column screen,
/// the column before the last one on a wider screen.
int LineEndColumn(int screen_columns);

/// The line image of `text` drawn from screen column `column`: tabs become
/// blanks up to the next multiple of 8 display columns, other characters
/// stay; an image wider than LineEndColumn - column columns is cut there, a
/// character that begins before that column kept whole. On a screen of
/// fewer than 80 columns it is cut at the right edge, a character that would
/// cross it left out. With `skip_columns`, the image starts that many
/// columns in (a horizontal scroll); a character across that edge shows as
/// blanks, never in part.
std::string BuildLineImage(std::string_view text, int column,
                           TextEncoding encoding = TextEncoding::kShiftJis, int screen_columns = 80,
                           size_t skip_columns = 0);

/// The width in display columns of the whole line image of `text`.
size_t LineImageWidth(std::string_view text, TextEncoding encoding);

/// Byte ranges [first, second) of the line image of `text` that show a hit
/// of `hits` (in its encoding), overlapping hits joined, cut to
/// `image_length`.
std::vector<std::pair<size_t, size_t>> HitSpans(std::string_view text, const KeywordMatcher& hits,
                                                size_t image_length);

/// Draws `text` from (column, row) as plain text, with the cursor hidden;
/// with `hits`, its hits in reverse video; scrolled by `skip_columns`.
void DrawLine(std::string_view text, int column, int row,
              TextEncoding encoding = TextEncoding::kShiftJis, int screen_columns = 80,
              const KeywordMatcher* hits = nullptr, size_t skip_columns = 0);

}  // namespace hx::viewer
