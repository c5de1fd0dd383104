// DOS text conventions as pure functions: CR LF and Ctrl+Z on reading, CR LF on writing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hx {

constexpr char kDosEof = 0x1A;

/// Text-mode reading: every CR LF becomes "\n" (a lone CR stays), and the data
/// ends at the first 0x1A.
std::string DosTextDecode(std::string_view raw);
/// DosTextDecode over the `size` bytes at `data`, written in place (the text
/// never grows); returns the length of the text.
size_t DosTextDecodeInPlace(char* data, size_t size);

/// Text-mode writing: every "\n" becomes CR LF.
std::string DosTextEncode(std::string_view text);
/// DosTextEncode appended to `out`.
void DosTextEncodeAppend(std::string_view text, std::string* out);

}  // namespace hx
