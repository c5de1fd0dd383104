// Shift-JIS (CP932) byte classes and walks that never split a double-byte character.
#pragma once

#include <cstddef>
#include <string_view>

namespace hx {

/// First byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
constexpr bool IsSjisLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
/// Possible second byte of a double-byte character: 0x40-0x7E or 0x80-0xFC.
constexpr bool IsSjisTrail(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}
/// Half-width katakana, a single-byte character: 0xA1-0xDF.
constexpr bool IsHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// Two rules say where a double-byte character is; each caller names the one
// it follows.
/// The walks' rule: a lead byte forms a pair only when a valid second byte
/// follows it; a lead before any other byte, or at the end of `s`, stands
/// alone, so a broken character never swallows the byte after it. Every walk
/// below follows it.
constexpr bool StartsSjisPair(std::string_view s, size_t pos) {
  return IsSjisLead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() &&
         IsSjisTrail(static_cast<unsigned char>(s[pos + 1]));
}
/// The reformatter's rule, looser on purpose: a lead byte takes the byte
/// after it, whatever that is, so that every byte of the input is written
/// once and the columns of broken text stay predictable.
constexpr bool StartsSjisPairAnyTrail(std::string_view s, size_t pos) {
  return IsSjisLead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size();
}

/// The ideographic space, "　" (0x81 0x40).
inline constexpr std::string_view kIdeographicSpace = "\x81\x40";
/// True when the bytes at `pos` are 0x81 0x40, whatever character they
/// belong to (callers that need a whole character check the boundary too).
constexpr bool IsIdeographicSpaceAt(std::string_view s, size_t pos) {
  return pos + 1 < s.size() && s.compare(pos, 2, kIdeographicSpace) == 0;
}

enum class SjisByteKind { kSingle, kLead, kTrail };

/// What the byte at `pos` is when `s` is walked from its start: a single-byte
/// character, the first byte of a double-byte character, or its second byte.
/// A lead byte at the very end of `s` counts as a lead.
SjisByteKind SjisKindAt(std::string_view s, size_t pos);

/// True when a character starts at `pos` (or `pos` is the end of `s`), `s`
/// walked from its start as SjisKindAt does. Looks back only over the run of
/// possible lead bytes before `pos`, so it costs little on long lines.
bool IsSjisBoundary(std::string_view s, size_t pos);

/// Length in bytes of the character starting at `pos` (1 or 2; 1 for a lead
/// byte at the end of `s`).
size_t SjisCharLength(std::string_view s, size_t pos);

/// Position of the first `c` at or after `from` that is a character of its own
/// (never the second byte of a double-byte character), or npos.
size_t SjisFind(std::string_view s, char c, size_t from = 0);
/// Position of the last such `c`, or npos.
size_t SjisFindLast(std::string_view s, char c);

/// Largest cut <= `max_bytes` that does not split a double-byte character.
size_t SjisCutPoint(std::string_view s, size_t max_bytes);

}  // namespace hx
