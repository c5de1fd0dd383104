// The names and texts hxplus derives before it stores anything: the memo box,
// the extension, the stored copy's name, the date text and the index line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "env.h"
#include "text.h"

namespace hx::memo_store {

struct MemoPlace {
  std::string box;         // directory of the stored copies, no trailing backslash
  std::string index_path;  // the memo index, always inside `box`
};

/// The memo box from the memo index path, then the sub box ("\dir") applied:
/// the index becomes box\dir\dir.hpt and the box box\dir.
MemoPlace DeriveMemoPlace(std::string_view index_path, std::string_view sub_box);

/// Up to three characters after the file argument's last "." ("" when there
/// is none, when it is the first character, or when it belongs to a directory).
std::string ExtensionOf(std::string_view file);

/// "%s\\%08lX.%s": the stored copy in the memo box.
std::string StoredCopyPath(std::string_view box, uint32_t stamp, std::string_view extension);
/// "%c%08lX.%s%c": the button that names the stored copy in the index.
std::string ButtonText(char open_button, char close_button, uint32_t stamp,
                       std::string_view extension);

/// "Thu Jan 09 14:05:33 1997 ": 24 characters and a blank.
std::string DateText(const LocalTime& time);

/// The keyword of an index line: a title line's text in its file's encoding,
/// kept as it is, or a word in DOS form (the file argument, a typed answer)
/// whose escapes stand for their characters.
struct Keyword {
  std::string text;
  TextEncoding encoding = TextEncoding::kShiftJis;  // of a title line
  bool is_word = true;
};

/// The index line of one style ("0" to "4"; any other counts as "0"), with
/// its "\n".
std::string IndexLine(char style, std::string_view button, std::string_view keyword,
                      std::string_view date);

/// True for the answers that cancel at the keyword question: "no" in any ASCII
/// case and the full-width forms of "no", "No" and "NO".
bool IsCancelAnswer(std::string_view answer);

}  // namespace hx::memo_store
