// The two questions of hxplus: what becomes of the source file, and the keyword.
#pragma once

#include <string>

#include "memo_store/memo_names.h"

namespace hx::memo_store {

enum class SourceChoice { kDelete, kKeep, kEmpty, kCancel };

/// Asks until one of Enter, "0", "1", "3", "9" or Esc is typed.
SourceChoice AskSourceChoice();

/// Shows `keyword` as the preset and reads the answer: Enter keeps it, a
/// cancel answer returns false, any other line replaces it.
bool AskKeyword(Keyword& keyword);

}  // namespace hx::memo_store
