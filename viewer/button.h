// Button extraction: the target of a line's first button.
#pragma once

#include <string>
#include <string_view>

namespace hx::viewer {

struct ButtonTarget {
  std::string text;       // the target buffer (keeps its previous content when no button)
  bool relative = false;  // the relative mark
};

/// Takes the first button of `line` into `target`; returns the number of
/// bytes taken (0 when the line holds no usable button).
int ExtractButton(std::string_view line, char open_button, char close_button,
                  ButtonTarget* target);

}  // namespace hx::viewer
