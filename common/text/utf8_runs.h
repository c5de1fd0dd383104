// How far a text stays well-formed UTF-8, judged many bytes at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace hx {

/// The end of the run of well-formed UTF-8 characters from `from` (a
/// character start) on: the first position where Utf8SequenceLength is 0
/// (a stray byte, or a character the end of `s` cuts), or the size of `s`.
size_t Utf8WellFormedRunEnd(std::string_view s, size_t from);

}  // namespace hx
