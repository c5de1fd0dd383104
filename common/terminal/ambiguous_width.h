// How wide the terminal draws East Asian ambiguous characters.
#pragma once

#include <optional>

namespace hx {

/// Draws one ambiguous character at the start of the cursor's row and asks
/// the terminal where the cursor went: true when the character took two
/// columns, false for one, nothing when there is no terminal or it did not
/// answer within `timeout_ms`. The row is erased afterwards.
std::optional<bool> MeasureAmbiguousWide(int timeout_ms);

}  // namespace hx
