// Where hxcut's paragraphs begin, the same under every line-breaking rule.
#pragma once

#include <string_view>

#include "sjis.h"
#include "text.h"

namespace hx::reformatter {

/// True when the input line begins a paragraph: it begins with a tab, a blank
/// or the ideographic space.
inline bool BeginsParagraph(TextEncoding encoding, std::string_view line) {
  if (line.starts_with('\t') || line.starts_with(' ')) return true;
  return encoding == TextEncoding::kShiftJis ? IsIdeographicSpaceAt(line, 0)
                                             : line.starts_with("\u3000");
}

}  // namespace hx::reformatter
