// Extended grapheme clusters of UTF-8 text: what the screen draws as one
// character (a letter and its marks, an emoji sequence, a flag), found with
// utf8proc's break rules, and how many columns each takes.
#include <utf8proc.h>

#include <algorithm>

#include "common/text.h"

namespace hx {
namespace {

constexpr int32_t kNoCodePoint = -1;  // a stray byte or a control: a cluster of its own

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// The code point at `pos`, or kNoCodePoint for a byte that begins none and
// for a control code (which the screen draws as one stand-in column).
int32_t CodePointAt(std::string_view s, size_t pos) {
  const unsigned char c = Byte(s, pos);
  if (c < 0x20 || c == 0x7F) return kNoCodePoint;
  if (c < 0x80) return c;
  if (Utf8SequenceLength(s, pos) == 0) return kNoCodePoint;
  const uint32_t cp = Utf8CodePointAt(s, pos);
  return cp < 0xA0 ? kNoCodePoint : static_cast<int32_t>(cp);
}

// The half-width (semi-)voiced sound marks are characters of their own in
// CP932, one column each, and terminals draw them in a column of their own:
// they never join the kana before them, so both forms of a text break alike.
bool IsHalfWidthSoundMark(int32_t cp) { return cp == 0xFF9E || cp == 0xFF9F; }

int BoundClass(int32_t cp) { return utf8proc_get_property(cp)->boundclass; }

// Classes between two of which utf8proc's rules always break: no mark, joiner,
// prefix, Hangul jamo or regional indicator is among them.
bool AlwaysBreaksBetween(int32_t before, int32_t after) {
  const auto plain = [](int32_t cp) {
    const int c = BoundClass(cp);
    return c == UTF8PROC_BOUNDCLASS_OTHER || c == UTF8PROC_BOUNDCLASS_CONTROL ||
           c == UTF8PROC_BOUNDCLASS_CR || c == UTF8PROC_BOUNDCLASS_LF ||
           c == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
  };
  return plain(before) && plain(after);
}

// True when a cluster ends between `before` and `after`; `state` carries
// utf8proc's memory of the cluster so far (regional indicator pairs, emoji
// joined by a zero-width joiner).
bool BreaksBetween(int32_t before, int32_t after, int32_t* state) {
  if (before == kNoCodePoint || after == kNoCodePoint) {
    *state = 0;
    return true;
  }
  const bool breaks = utf8proc_grapheme_break_stateful(before, after, state);
  return breaks || IsHalfWidthSoundMark(after);
}

// Start of the code point that ends just before `pos` (a character boundary
// greater than zero).
size_t PreviousCharStart(std::string_view s, size_t pos) {
  size_t start = pos - 1;
  while (start > 0 && pos - start < 4 && !IsCharBoundary(TextEncoding::kUtf8, s, start)) --start;
  return start;
}

// The cluster length from `pos`, taken to be a cluster start.
size_t Utf8ClusterLength(std::string_view s, size_t pos) {
  size_t end = pos + CharLength(TextEncoding::kUtf8, s, pos);
  int32_t before = CodePointAt(s, pos);
  int32_t state = 0;
  while (end < s.size()) {
    const int32_t after = CodePointAt(s, end);
    if (BreaksBetween(before, after, &state)) break;
    before = after;
    end += CharLength(TextEncoding::kUtf8, s, end);
  }
  return end;
}

}  // namespace

bool IsUtf8ClusterBoundary(std::string_view s, size_t pos) {
  constexpr TextEncoding encoding = TextEncoding::kUtf8;
  if (pos == 0 || pos >= s.size()) return pos <= s.size();
  // Below U+0300 (lead bytes under 0xCC) nothing joins the character before
  // it; after an ASCII byte the break is certain.
  if (Byte(s, pos) < 0xCC && Byte(s, pos - 1) < 0x80) return true;
  if (!IsCharBoundary(encoding, s, pos)) return false;
  const int32_t after = CodePointAt(s, pos);
  const int32_t before = CodePointAt(s, PreviousCharStart(s, pos));
  if (before == kNoCodePoint || after == kNoCodePoint || IsHalfWidthSoundMark(after) ||
      AlwaysBreaksBetween(before, after))
    return true;
  // Back to a certain break, then cluster by cluster up to `pos`.
  size_t start = PreviousCharStart(s, pos);
  while (start > 0) {
    const size_t previous = PreviousCharStart(s, start);
    const int32_t a = CodePointAt(s, previous), b = CodePointAt(s, start);
    if (a == kNoCodePoint || b == kNoCodePoint || AlwaysBreaksBetween(a, b)) break;
    start = previous;
  }
  while (start < pos) start = Utf8ClusterLength(s, start);
  return start == pos;
}

size_t ClusterLength(TextEncoding encoding, std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  if (encoding == TextEncoding::kShiftJis) return CharLength(encoding, s, pos);
  return Utf8ClusterLength(s, pos) - pos;
}

int ClusterWidth(TextEncoding encoding, std::string_view s, size_t pos) {
  if (encoding == TextEncoding::kShiftJis || pos >= s.size()) return CharWidth(encoding, s, pos);
  const size_t end = Utf8ClusterLength(s, pos);
  int width = CharWidth(encoding, s, pos);
  const int first_class = BoundClass(std::max(CodePointAt(s, pos), 0));
  bool emoji_form = false;
  int indicators = first_class == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR ? 1 : 0;
  for (size_t i = pos + CharLength(encoding, s, pos); i < end; i += CharLength(encoding, s, i)) {
    const int32_t cp = CodePointAt(s, i);
    const int cls = BoundClass(cp);
    if (cp == 0xFE0F) emoji_form = true;
    if (cls == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) ++indicators;
    // Medial vowels and final consonants are drawn inside the syllable block
    // their initial consonant opens.
    if (cls == UTF8PROC_BOUNDCLASS_V || cls == UTF8PROC_BOUNDCLASS_T) continue;
    width += CharWidth(encoding, s, i);
  }
  if (emoji_form || indicators >= 2) width = std::max(width, 2);
  return width;
}

size_t ClusterStartAtOrBefore(TextEncoding encoding, std::string_view s, size_t pos) {
  pos = std::min(pos, s.size());
  while (pos > 0 && !IsClusterBoundary(encoding, s, pos)) --pos;
  return pos;
}

}  // namespace hx
