// Widths and cluster ends of the UTF-8 characters most Japanese text is made
// of (ASCII, kana, CJK punctuation and ideographs, the full- and half-width
// forms), decided by range tests in a few instructions; the cluster walk asks
// utf8proc only about the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text_util.h"

#if defined(__x86_64__)
#include <immintrin.h>
// The bit instructions of the plain map's line steps, which run only where
// the map is Available(): a caller that should have them inlined is built
// with them too, and is called only there.
#define HX_PLAIN_MAP_OPS __attribute__((target("popcnt,bmi2")))
#else
#define HX_PLAIN_MAP_OPS
#endif

namespace hx {

/// The byte length and screen columns of one cluster.
struct ClusterSpan {
  size_t length;
  int width;
};

namespace utf8_table {

/// Columns of a three-byte code point that is one of the common ones, each
/// a cluster by itself unless a mark or a joiner follows it: 2 for kana, CJK
/// punctuation (bar the marks U+302A-U+302F), ideographs and full-width
/// forms, 1 for half-width katakana (bar the sound marks U+FF9E and U+FF9F,
/// clusters of their own); 0 for every other code point. None of them is
/// of ambiguous width.
constexpr int CommonWidth(uint32_t cp) {
  if (cp - 0x4E00 <= 0x9FFF - 0x4E00) return 2;  // CJK unified ideographs
  if (cp - 0x3041 <= 0x30FF - 0x3041) return cp - 0x3097 <= 0x309A - 0x3097 ? 0 : 2;  // kana
  if (cp - 0x3000 <= 0x303E - 0x3000) return cp - 0x302A <= 0x302F - 0x302A ? 0 : 2;
  if (cp - 0x3400 <= 0x4DBF - 0x3400) return 2;  // extension A
  if (cp - 0xFF01 <= 0xFF60 - 0xFF01) return 2;
  if (cp - 0xFF61 <= 0xFF9D - 0xFF61) return 1;
  if (cp - 0xFFE0 <= 0xFFE6 - 0xFFE0) return 2;
  return 0;
}

/// The columns of the three-byte character at `p` (`left` bytes remain)
/// when it is one of the common ones (CommonWidth), else 0.
constexpr int CommonThreeByteWidth(const unsigned char* p, size_t left) {
  const unsigned char c = p[0];
  if (left < 3 || (c - 0xE3u > 0xE9u - 0xE3u && c != 0xEF) || !IsUtf8Continuation(p[1]) ||
      !IsUtf8Continuation(p[2]))
    return 0;
  return CommonWidth(static_cast<uint32_t>(c & 0x0F) << 12 |
                     static_cast<uint32_t>(p[1] & 0x3F) << 6 | (p[2] & 0x3Fu));
}

/// True when the character at `p` (`left` bytes remain) surely begins a
/// cluster after a character that the break rules treat as plain (neither
/// a mark, a joiner, a prefix, a Hangul jamo nor a regional indicator):
/// the end of the text, a stray byte, anything below U+0300, kana and
/// ideographs (bar the sound marks U+3099 and U+309A), CJK punctuation (bar
/// the marks U+302A-U+302F) and U+FF00-U+FFFF (whose half-width sound marks
/// stand alone). False means the rules must be asked. Every character that
/// CommonWidth or ASCII covers is such a start.
constexpr bool StartsCluster(const unsigned char* p, size_t left) {
  if (left == 0) return true;
  const unsigned char c = p[0];
  if (c < 0xCC || (c >= 0xE4 && c <= 0xE9)) return true;
  // A lead byte whose sequence is broken or cut begins a stray byte.
  if (left < 3 || !IsUtf8Continuation(p[1]) || !IsUtf8Continuation(p[2]))
    return c >= 0xE0 && c <= 0xEF;
  if (c == 0xE3) {
    if (p[1] == 0x80) return p[2] < 0xAA || p[2] > 0xAF;
    return p[1] != 0x82 || (p[2] != 0x99 && p[2] != 0x9A);
  }
  return c == 0xEF && p[1] >= 0xBC;
}

}  // namespace utf8_table

/// Walks the clusters of UTF-8 text from `pos` (a cluster start) that the
/// table settles, ASCII bytes and common characters, adding their columns
/// to `*column` while it is below `limit`; stops at a tab, at the end, and
/// before any other character. Returns where it stopped: a cluster start,
/// where the cluster walk takes over.
/// The bytes of `s.data()` up to `readable` (when past the end of `s`) may
/// be read, never taken: short texts within a larger buffer are then
/// walked without a copy.
size_t Utf8TableRun(std::string_view s, size_t pos, long* column, long limit, size_t readable = 0);

/// The bytes of a UTF-8 text sorted once, so that its lines are measured
/// without a walk from character to character, and its line ends found
/// without a search for each. A range is plain when every
/// byte of it is printable ASCII or part of a common character of width 2
/// that begins with E3-E9 (each then a cluster of its own) wholly inside it.
class Utf8PlainMap {
 public:
  /// True when this processor builds maps that know plain ranges; without
  /// it, Columns answers -1 for every range.
  static bool Available();
  /// Sorts the bytes of `text`, which must outlive the map's use.
  void Build(std::string_view text);
  /// The first LF of the text at or after `from`, else the text's size.
  size_t NextLineEnd(size_t from) const;
  /// The first byte at or after `from` that is part of no plain character
  /// (a tab, a line end, any other), else the text's size. From a character
  /// start, the bytes before it are a plain range.
  size_t NextNotPlain(size_t from) const;
  /// A line of the text and what Columns answers for it.
  struct Line {
    size_t end;    // its LF, else the text's size
    size_t stop;   // where its text ends: at `end`, or before a CR just before the LF
    long columns;  // Columns(from, stop)
  };
  /// The line that begins at `from` (< the text's size; the start of the
  /// text or the byte after an LF), a CR before its LF left out when
  /// `cr_lf`: one step for most lines, which are short.
  HX_PLAIN_MAP_OPS Line LineAt(size_t from, bool cr_lf) const;
  /// The columns of the text's bytes [from, to) when the range is plain,
  /// else -1.
  long Columns(size_t from, size_t to) const;
  /// Utf8TableRun's answer, as an offset into the text, over the plain range
  /// [pos, to) (pos a character start) from `*column` to `limit`.
  HX_PLAIN_MAP_OPS size_t Run(size_t pos, size_t to, long* column, long limit) const;

 private:
  // The low `count` bits (count <= 64).
  static uint64_t LowBits(size_t count) {
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
  }
  // The 64 bits of `bits` from bit `from` on: most lines lie in one such
  // window, wherever they begin. The word after the last is there and zero.
  static uint64_t Window(const std::vector<uint64_t>& bits, size_t from) {
    const size_t word = from / 64, shift = from % 64;
    const uint64_t low = bits[word] >> shift;
    return shift == 0 ? low : low | bits[word + 1] << (64 - shift);
  }

  // Columns for a range that cuts no character at either end: inlined into
  // the callers, which are built with the bit instructions.
  __attribute__((always_inline)) long ColumnsWithin(size_t from, size_t to) const {
    long lead_count = 0;
    for (size_t at = from; at < to; at += 64) {
      const uint64_t mask = LowBits(to - at);
      if ((Window(bad_, at) & mask) != 0) return -1;
      lead_count += __builtin_popcountll(Window(leads_, at) & mask);
    }
    // Each wide character has three bytes and two columns.
    return static_cast<long>(to - from) - lead_count;
  }

  std::string_view text_;
  std::vector<uint64_t> leads_;      // bit i: byte i begins a common wide character
  std::vector<uint64_t> bad_;        // bit i: byte i is part of no plain character
  std::vector<uint64_t> line_ends_;  // bit i: byte i is an LF
};

inline Utf8PlainMap::Line Utf8PlainMap::LineAt(size_t from, bool cr_lf) const {
  size_t end = from;
  for (uint64_t ends = Window(line_ends_, end); ends == 0; ends = Window(line_ends_, end)) {
    end += 64;
    if (end >= text_.size()) break;
  }
  if (end >= text_.size()) {
    end = text_.size();
  } else {
    end += static_cast<size_t>(__builtin_ctzll(Window(line_ends_, end)));
  }
  size_t stop = end;
  if (cr_lf && end < text_.size() && stop > from && text_[stop - 1] == '\r') --stop;
  if (end == text_.size()) return {end, stop, Columns(from, stop)};
  // No lead comes just before the line's first byte (an LF does, or
  // nothing), so a continuation byte there is never plain; and a CR or an
  // LF follows its last, so no lead at its end counts: a lead counts only
  // before two continuation bytes.
  return {end, stop, ColumnsWithin(from, stop)};
}

inline size_t Utf8PlainMap::Run(size_t pos, size_t to, long* column, long limit) const {
  long col = *column;
  if (col >= limit) return pos;
  uint64_t carry = 0;  // continuation bytes of a lead at the end of the window before
  for (size_t at_window = pos; at_window < to; at_window += 64) {
    const uint64_t mask = LowBits(to - at_window);
    const uint64_t leads = Window(leads_, at_window) & mask;
    const uint64_t ascii = mask & ~leads & ~(leads << 1 | leads << 2 | carry);
    carry = (leads >> 63) * 3 | (leads >> 62 & 1);
    const long width = __builtin_popcountll(ascii) + 2 * __builtin_popcountll(leads);
    if (col + width < limit) {
      col += width;
      continue;
    }
    // One bit for each column, in order, finds the character that reaches
    // the limit: a wide one begun in the last column goes on whole. The
    // second column of a lead in the window's last byte has no bit.
    const uint64_t columns = ascii | leads | leads << 1;
    const auto reached = static_cast<unsigned>(limit - col);  // 1 to `width`
    unsigned at = 63;
    if (reached <= static_cast<unsigned>(__builtin_popcountll(columns))) {
#if defined(__x86_64__)
      const unsigned bit =
          static_cast<unsigned>(__builtin_ctzll(_pdep_u64(uint64_t{1} << (reached - 1), columns)));
#else
      unsigned bit = 0;
      for (unsigned seen = 0; seen < reached; ++bit) seen += columns >> bit & 1;
      --bit;
#endif
      at = ((ascii | leads) >> bit & 1) != 0 ? bit : bit - 1;
    }
    const bool wide = (leads >> at & 1) != 0;
    *column = col + __builtin_popcountll(columns & ((uint64_t{1} << at) - 1)) + (wide ? 2 : 1);
    return at_window + at + (wide ? 3 : 1);
  }
  *column = col;
  return to;
}

/// The cluster at `pos` (< s.size()) of UTF-8 text when the table settles it
/// (an ASCII byte or a common three-byte character that nothing joins), else
/// {0, 0}. Where it answers, its answer is the cluster walk's.
inline ClusterSpan Utf8TableClusterAt(std::string_view s, size_t pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + pos;
  const size_t left = s.size() - pos;
  const unsigned char c = p[0];
  if (c < 0x80) {
    // A control code is a cluster of its own; a letter unless marks follow.
    if (IsAsciiControl(c) || utf8_table::StartsCluster(p + 1, left - 1)) return {1, 1};
    return {0, 0};
  }
  const int width = utf8_table::CommonThreeByteWidth(p, left);
  if (width != 0 && utf8_table::StartsCluster(p + 3, left - 3)) return {3, width};
  return {0, 0};
}

}  // namespace hx
