// The menu screen: the installed commands and the ten custom command slots.
#pragma once

#include <string>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// The menu's text for custom command slot `n`.
std::string CustomSlotText(int n, const std::string& command);

/// Clears the screen and shows the menu; reads no key.
void ShowMenu(ViewerState& state);

}  // namespace hx::viewer
