// CP932 and UTF-8 one character at a time, each character's conversion asked
// of the converter once and then remembered for every thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hx {

/// Appends the UTF-8 of the CP932 character `cp932` (one or two bytes) to
/// `out`: what Cp932ToUtf8(cp932, &utf8, false) gives, when that succeeds
/// with some text. False, with nothing appended, when it does not.
bool AppendCp932CharAsUtf8(std::string_view cp932, std::string* out);

/// Appends the CP932 of the one well-formed UTF-8 character `utf8` (below
/// U+10000) to `out`: what Utf8ToCp932(utf8, &text, false) gives, when that
/// succeeds with some text. False, with nothing appended, when it does not.
bool AppendUtf8CharAsCp932(std::string_view utf8, uint32_t code_point, std::string* out);

}  // namespace hx
