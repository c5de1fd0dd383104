// Extended grapheme clusters of text: what the screen draws as one character,
// and how many columns each takes.
#pragma once

#include <cstddef>
#include <string_view>

#include "text.h"
#include "utf8_cluster_table.h"

namespace hx {

// Clusters: what the screen draws as one character. In Shift-JIS every
// character is one. In UTF-8 an extended grapheme cluster (a letter and its
// combining marks, an emoji with its modifier, variation selector or
// zero-width-joined sequence, a regional-indicator flag pair, a Hangul jamo
// syllable), except that the half-width sound marks U+FF9E and U+FF9F stand
// alone as in CP932. Stray bytes and control codes are clusters of their own.

/// True when a cluster starts at `pos` (or `pos` is the end), `s` taken to
/// begin with one. Cheap where no character after `pos` can join the one
/// before it; looks further back only where one can. Shift-JIS: exactly
/// IsCharBoundary.
inline bool IsUtf8ClusterBoundary(std::string_view s, size_t pos);
inline bool IsClusterBoundary(TextEncoding encoding, std::string_view s, size_t pos) {
  return encoding == TextEncoding::kShiftJis ? IsCharBoundary(encoding, s, pos)
                                             : IsUtf8ClusterBoundary(s, pos);
}
/// The cluster at `pos` found by the break rules alone, without the table
/// of common characters: what ClusterAt falls back on.
ClusterSpan ClusterAtByRules(TextEncoding encoding, std::string_view s, size_t pos);
/// The byte length and screen columns of the cluster at `pos` ({0, 0} at
/// the end): ClusterLength and ClusterWidth in one walk. The common
/// characters are settled inline by the table, the rest by the rules.
inline ClusterSpan ClusterAt(TextEncoding encoding, std::string_view s, size_t pos) {
  if (encoding == TextEncoding::kUtf8 && pos < s.size()) {
    const ClusterSpan common = Utf8TableClusterAt(s, pos);
    if (common.length != 0) return common;
  }
  return ClusterAtByRules(encoding, s, pos);
}
/// Byte length of the cluster starting at `pos` (0 at the end).
size_t ClusterLength(TextEncoding encoding, std::string_view s, size_t pos);
/// Screen columns of the cluster at `pos`: the CharWidth of each of its
/// characters (Hangul medial vowels and final consonants add none), and at
/// least two for an emoji presentation (U+FE0F) or a flag pair.
int ClusterWidth(TextEncoding encoding, std::string_view s, size_t pos);
/// The last cluster boundary at or before `pos`.
size_t ClusterStartAtOrBefore(TextEncoding encoding, std::string_view s, size_t pos);
/// The same for `pos` on a character boundary, looking back at most `reach`
/// bytes (npos when the cluster begins further back), in time that grows
/// with that distance only.
size_t ClusterStartWithin(TextEncoding encoding, std::string_view s, size_t pos, size_t reach);

/// IsUtf8ClusterBoundary where the shortcuts do not settle it (0 < pos < size).
bool Utf8ClusterBoundaryByRules(std::string_view s, size_t pos);

inline bool IsUtf8ClusterBoundary(std::string_view s, size_t pos) {
  if (pos == 0 || pos >= s.size()) return pos <= s.size();
  // After ASCII or a common character (what most Japanese text has around
  // any position) the break is certain before every character that surely
  // begins a cluster after a plain one.
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const bool plain_before =
      p[pos - 1] < 0x80 || (pos >= 3 && utf8_table::CommonThreeByteWidth(p + pos - 3, 3) != 0);
  if (plain_before && utf8_table::StartsCluster(p + pos, s.size() - pos)) return true;
  return Utf8ClusterBoundaryByRules(s, pos);
}

}  // namespace hx
