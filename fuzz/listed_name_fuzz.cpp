// File names in the quoted form of pages, on any input: every name comes back
// whole from its quoted form, which holds no blank, line end or button
// character; a name is left bare only when nothing in it can act; any word
// either is no name or decodes without a crash.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "listed_name.h"
#include "sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;  // an empty name has no quoted form
  char open = static_cast<char>(data[0]);
  char close = static_cast<char>(data[1]);
  std::string_view name(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::string quoted = hx::QuoteName(name, open, close);
  if (hx::UnquoteName(quoted) != std::string(name)) abort();
  if (quoted.find_first_of(std::string(" \n\r", 3)) != std::string::npos) abort();
  if (quoted.find('\0') != std::string::npos) abort();
  // The escapes themselves are "%" and hexadecimal digits: button characters
  // among those cannot be kept out.
  auto escapable = [](char c) { return c != '%' && !std::isxdigit(static_cast<unsigned char>(c)); };
  std::string_view inner = std::string_view(quoted).substr(1, quoted.size() - 2);
  if ((escapable(open) && inner.find(open) != std::string_view::npos) ||
      (escapable(close) && inner.find(close) != std::string_view::npos))
    abort();
  std::string listed = hx::ListedName(name, open, close);
  if (listed != name && listed != quoted) abort();
  // A name left bare holds nothing that would split, redirect or run it,
  // and does not begin as a quoted word or an option.
  if (listed == name) {
    // Judged as characters: a second byte such as the "|" of 0x83 0x7C is none.
    for (size_t i = 0; i < name.size(); i += hx::SjisCharLength(name, i)) {
      if (hx::SjisCharLength(name, i) == 1 &&
          std::string_view(" ()<>|*?/").find(name[i]) != std::string_view::npos)
        abort();
    }
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      abort();
    if (name.find(open) != std::string_view::npos || name.find(close) != std::string_view::npos)
      abort();
    if (name.front() == '"' || name.front() == '-') abort();
  }
  // A page name opens as a page: quoted, or bare with a ".".
  std::string page = hx::ListedPageName(name, open, close);
  if (page != quoted && (page.find('.') == std::string::npos || !page.starts_with(name))) abort();
  // Text outside a button is quoted only for a button character or a control byte.
  std::string text = hx::ListedText(name, open, close);
  const bool acts = std::any_of(name.begin(), name.end(), [&](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == open || c == close;
  });
  if (text != (acts ? quoted : std::string(name))) abort();
  hx::UnquoteName(name);
  return 0;
}
