// The memo box made ready before any question: a missing folder or index is
// offered to be created, and an index that cannot take a line is reported.
#pragma once

#include "memo_store/memo_names.h"

namespace hx::memo_store {

enum class MemoBoxState { kReady, kDeclined, kUnusable };

/// Asks to create the memo box folder (with the folders above it) and its
/// index when they are missing; "Y" or "y" creates, any other key declines.
/// A new index holds the title line ".Memo". An existing index must open for
/// reading and writing and hold a byte, so that a copy is only ever made
/// when its index line can be appended. kUnusable was reported.
MemoBoxState PrepareMemoBox(const MemoPlace& place);

}  // namespace hx::memo_store
