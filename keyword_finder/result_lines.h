// The lines of the result page, as pure functions.
#pragma once

#include <string>
#include <string_view>

#include "keyword_finder/command_line.h"

namespace hx::keyword_finder {

/// The first-line text of a file from the start of its data (DOS text, at
/// least the first 512 bytes when the file has them): at most 255 characters
/// ending in "\n"; "---No first line !!\n" when the data is empty. A line cut
/// by that limit, or a last line without line end, loses its last character
/// to the "\n" (never half of a double-byte character).
std::string FirstLineText(std::string_view data);

/// In both kinds of line a name that could not stay one file name in a
/// button is written in the quoted form (common/listed_name.h).
/// "%c%s%c %s": a file of a listing with its first line.
std::string ListingLine(char open, char close, std::string_view name, std::string_view first_line);
/// "%c%s -\\%d%c %s": a hit at line index `line_index` with its pickup text.
std::string HitResultLine(char open, char close, std::string_view name, long line_index,
                          std::string_view text);
/// The same line in two steps, the first once per file: "%c%s -\\" ...
std::string HitLineStart(char open, char close, std::string_view name);
/// ... then "%d%c %s" after it.
std::string HitResultLine(std::string_view start, char close, long line_index,
                          std::string_view text);
/// The same line appended to `*line`, whose room is kept from line to line.
void AppendHitResultLine(std::string* line, std::string_view start, char close, long line_index,
                         std::string_view text);

}  // namespace hx::keyword_finder
