// The store itself: the copy into the memo box, the index line, and what
// then becomes of the source file. Each step reports its own failure.
#pragma once

#include <string>
#include <string_view>

#include "memo_store/memo_names.h"
#include "memo_store/memo_questions.h"

namespace hx::memo_store {

/// Copies `file` byte for byte to `copy_path`, which must not exist yet.
/// True only when the copy is complete and closed; any other copy begun is
/// removed (one that Interrupted() cut short without a message).
bool CopyToMemoBox(const std::string& file, const std::string& copy_path);

/// What an index line is made of: the button names the stored copy (a
/// DOS-form name), the date is ASCII.
struct IndexEntry {
  char style;
  std::string button;
  Keyword keyword;
  std::string date;
};
/// The index line as the index whose first bytes are `index_head` takes it:
/// the index keeps its encoding, a Shift-JIS one holding a character it
/// lacks as its escape; an index of nothing but ASCII becomes UTF-8 for a
/// line that holds such a character. A title's text keeps its bytes (an
/// "&#x" in it stays text); the escapes of a name or a word stand for their
/// characters.
std::string LineForIndex(std::string_view index_head, const IndexEntry& entry);
/// Writes the entry's line at the end of the memo index, over a final 0x1A,
/// in the index's encoding (LineForIndex). True when the line was written
/// and the index closed.
bool AppendIndexLine(const std::string& index_path, const IndexEntry& entry);

/// Deletes, keeps or empties (to ".\n") the source file; false when that
/// failed (and was reported).
bool DealWithSource(const std::string& file, SourceChoice choice);

/// Waits for one key (messages that need the user's attention).
void WaitForKey();

}  // namespace hx::memo_store
