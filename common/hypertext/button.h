// Button extraction: the target of a line's first button.
#pragma once

#include <string>
#include <string_view>

#include "text.h"

namespace hx {

struct ButtonTarget {
  std::string text;       // the target buffer (keeps its previous content when no button)
  bool relative = false;  // the relative mark
};

/// Takes the first button of `line` into `target`; returns the number of
/// bytes taken (0 when the line holds no usable button). The target is CP932
/// text, as every name and command is: a UTF-8 line is converted first, so
/// its U+3000 counts as the ideographic space does (characters CP932 lacks
/// stay as they are).
int ExtractButton(std::string_view line, char open_button, char close_button, ButtonTarget* target,
                  TextEncoding encoding = TextEncoding::kShiftJis);

}  // namespace hx
