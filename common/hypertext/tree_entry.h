// One line of the title tree: the page name as a button and the page title,
// indented by depth and cut to the screen width.
#pragma once

#include <string>
#include <string_view>

#include "text.h"

namespace hx::title_tree {

/// Column count at which an entry is cut.
constexpr int kEntryColumns = 78;

/// The text of the tree entry for a page at `depth`: two blanks per level, then
/// "<name>text" up to the first line end of `text`, with tabs expanded. The
/// column count starts at four per level; once it reaches 78 the entry ends,
/// after the second byte when a double-byte character is under way. The
/// result always ends with one "\n". Columns are display columns of
/// `encoding`, which `name` and `text` are in; a character is never split,
/// nor a UTF-8 cluster, and one that would end past column 79 is left out.
std::string FormatTreeEntry(int depth, std::string_view name, std::string_view text,
                            TextEncoding encoding = TextEncoding::kShiftJis);

}  // namespace hx::title_tree
