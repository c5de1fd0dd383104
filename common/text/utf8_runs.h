// How far a text stays well-formed UTF-8, judged many bytes at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace hx {

/// The end of the run of well-formed UTF-8 characters from `from` (a
/// character start) on: the first position where Utf8SequenceLength is 0
/// (a stray byte, or a character the end of `s` cuts), or the size of `s`.
/// A `from` past the end gives `from` back.
size_t Utf8WellFormedRunEnd(std::string_view s, size_t from);

/// Whether `s` is well-formed UTF-8 throughout (no sequence cut by its
/// end), and then whether it holds a byte 80-FF and one E0-FF (the lead of
/// a long sequence): one vector pass, which stops at the first fault.
/// Nothing where this processor lacks the vectors for it.
struct Utf8Form {
  bool well_formed, any_high, any_long;
};
std::optional<Utf8Form> CheckUtf8Form(std::string_view s);

}  // namespace hx
