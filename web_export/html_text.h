// Page text as HTML: UTF-8 whatever the page's encoding, every character that
// HTML would read as markup escaped.
#pragma once

#include <string>
#include <string_view>

#include "text.h"

namespace hx::web_export {

/// The replacement character written for a byte that is no character of its
/// encoding and for a control code, as the screen shows both.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// Appends `text` (in `encoding`) to `out` as HTML text, in UTF-8: "&", "<",
/// ">", '"' and "'" as character references, so that the result is text in an
/// element and in a quoted attribute alike; control codes (tabs included:
/// callers expand them first) and bytes that are no character as U+FFFD,
/// but the bell, which the screen rings and does not show, as nothing.
/// A character the screen shows two columns wide that fonts draw narrow is
/// put in a <span class="w">, which the stylesheet sets two columns wide.
void AppendHtmlText(TextEncoding encoding, std::string_view text, std::string* out);

inline std::string HtmlText(TextEncoding encoding, std::string_view text) {
  std::string out;
  AppendHtmlText(encoding, text, &out);
  return out;
}

}  // namespace hx::web_export
