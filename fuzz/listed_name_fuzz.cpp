// File names in the quoted form of pages, on any input: every name comes back
// whole from its quoted form, which holds no blank, line end or button
// character; any word either is no name or decodes without a crash.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/listed_name.h"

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
  hx::UnquoteName(name);
  return 0;
}
