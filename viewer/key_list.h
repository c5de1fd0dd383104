// The key list: every key of the viewer on one screen.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The entries of the key list, each a key or keys and what they do.
const std::vector<std::string>& KeyListEntries();

/// Clears the screen and shows the key list in as many columns as the
/// terminal's width holds; reads no key (the next key is dispatched as
/// usual, Q redraws the page).
void ShowKeyList(ViewerState& state);

}  // namespace hx::viewer
