// Extended grapheme clusters of UTF-8 text: what the screen draws as one
// character (a letter and its marks, an emoji sequence, a flag), found with
// utf8proc's break rules, and how many columns each takes.
#include "text_cluster.h"

#include <utf8proc.h>

#include <algorithm>

#include "text_util.h"

namespace hx {
namespace {

constexpr int32_t kNoCodePoint = -1;  // a stray byte or a control: a cluster of its own

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// One character of UTF-8 text: its code point (kNoCodePoint for a byte that
// begins none and for a control code, which the screen draws as one
// stand-in column) and its length in bytes.
struct Utf8Char {
  int32_t cp;
  size_t length;
};

// Decodes the character at `pos` (< s.size()) in one pass, with the checks of
// Utf8SequenceLength: no overlong form, no surrogate, nothing past U+10FFFF.
Utf8Char DecodeAt(std::string_view s, size_t pos) {
  const unsigned char c = Byte(s, pos);
  if (c < 0x80) return {IsAsciiControl(c) ? kNoCodePoint : c, 1};
  const Utf8LeadRule rule = Utf8LeadRuleOf(c);
  const size_t length = rule.length;
  if (length == 0 || pos + length > s.size()) return {kNoCodePoint, 1};
  const unsigned char second = Byte(s, pos + 1);
  if (second < rule.second_min || second > rule.second_max) return {kNoCodePoint, 1};
  int32_t cp = c & (0x7F >> length);
  cp = (cp << 6) | (second & 0x3F);
  for (size_t i = 2; i < length; ++i) {
    const unsigned char next = Byte(s, pos + i);
    if (!IsUtf8Continuation(next)) return {kNoCodePoint, 1};
    cp = (cp << 6) | (next & 0x3F);
  }
  return {cp < 0xA0 ? kNoCodePoint : cp, length};
}

int32_t CodePointAt(std::string_view s, size_t pos) { return DecodeAt(s, pos).cp; }

// The half-width (semi-)voiced sound marks are characters of their own in
// CP932, one column each, and terminals draw them in a column of their own:
// they never join the kana before them, so both forms of a text break alike.
bool IsHalfWidthSoundMark(int32_t cp) { return cp == 0xFF9E || cp == 0xFF9F; }

int BoundClass(int32_t cp) { return utf8proc_get_property(cp)->boundclass; }

// True for the classes between two of which utf8proc's rules always break:
// no mark, joiner, prefix, Hangul jamo or regional indicator is among them.
bool IsPlainClass(int c) {
  return c == UTF8PROC_BOUNDCLASS_OTHER || c == UTF8PROC_BOUNDCLASS_CONTROL ||
         c == UTF8PROC_BOUNDCLASS_CR || c == UTF8PROC_BOUNDCLASS_LF ||
         c == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

// IsPlainClass of the code point's class, answered without utf8proc for the
// ranges most text is made of: everything below the combining marks
// (U+0300), and kana and CJK ideographs (U+3040-U+9FFF) except the combining
// sound marks U+3099 and U+309A.
bool IsPlain(int32_t cp) {
  if (cp < 0x300) return true;
  if (cp >= 0x3040 && cp <= 0x9FFF) return cp != 0x3099 && cp != 0x309A;
  return IsPlainClass(BoundClass(cp));
}

// True when a cluster surely ends between the two characters, whatever came
// before them: utf8proc need not be asked.
bool SurelyBreaksBetween(int32_t before, int32_t after) {
  return before == kNoCodePoint || after == kNoCodePoint || IsHalfWidthSoundMark(after) ||
         (IsPlain(before) && IsPlain(after));
}

// True when `after` joins `before` whatever came before them: a mark or a
// joiner after anything but a control (and no half-width sound mark, which
// stands alone). Saves the look back through a long run of marks.
bool SurelyJoins(int32_t before, int32_t after) {
  if (before == kNoCodePoint || after == kNoCodePoint || IsHalfWidthSoundMark(after)) return false;
  const int before_class = BoundClass(before);
  if (before_class == UTF8PROC_BOUNDCLASS_CR || before_class == UTF8PROC_BOUNDCLASS_LF ||
      before_class == UTF8PROC_BOUNDCLASS_CONTROL)
    return false;
  const int after_class = BoundClass(after);
  return after_class == UTF8PROC_BOUNDCLASS_EXTEND ||
         after_class == UTF8PROC_BOUNDCLASS_SPACINGMARK || after_class == UTF8PROC_BOUNDCLASS_ZWJ;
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

// Start of the character that ends just before `pos` (a character boundary
// greater than zero): the lead byte up to three continuation bytes back when
// its sequence ends exactly at `pos`, else the byte before `pos` (a stray
// byte, a character of its own).
size_t PreviousCharStart(std::string_view s, size_t pos) {
  for (size_t back = 1; back <= 4 && back <= pos; ++back) {
    if (IsUtf8Continuation(Byte(s, pos - back))) continue;
    return back > 1 && DecodeAt(s, pos - back).length == back ? pos - back : pos - 1;
  }
  return pos - 1;
}

int WidthOf(Utf8Char c) {
  return c.cp == kNoCodePoint ? 1 : Utf8CodePointWidth(static_cast<uint32_t>(c.cp));
}

// The end and the columns of the cluster from `pos`, taken to be a cluster
// start: the widths of its characters (Hangul medial vowels and final
// consonants add none), at least two for an emoji presentation or a flag.
struct ClusterEnd {
  size_t end;
  int width;
};
ClusterEnd Utf8ClusterFrom(std::string_view s, size_t pos) {
  const Utf8Char first = DecodeAt(s, pos);
  size_t end = pos + first.length;
  int width = WidthOf(first);
  if (end >= s.size()) return {end, width};
  Utf8Char next = DecodeAt(s, end);
  // Most characters stand alone: the next one settles it.
  if (SurelyBreaksBetween(first.cp, next.cp)) return {end, width};
  bool emoji_form = false;
  int indicators = BoundClass(first.cp) == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR ? 1 : 0;
  int32_t before = first.cp;
  int32_t state = 0;
  for (;;) {
    if (BreaksBetween(before, next.cp, &state)) break;
    const int cls = BoundClass(next.cp);
    if (next.cp == 0xFE0F) emoji_form = true;
    if (cls == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) ++indicators;
    // Medial vowels and final consonants are drawn inside the syllable block
    // their initial consonant opens.
    if (cls != UTF8PROC_BOUNDCLASS_V && cls != UTF8PROC_BOUNDCLASS_T) width += WidthOf(next);
    before = next.cp;
    end += next.length;
    if (end >= s.size()) break;
    next = DecodeAt(s, end);
  }
  if (emoji_form || indicators >= 2) width = std::max(width, 2);
  return {end, width};
}

size_t Utf8ClusterEnd(std::string_view s, size_t pos) { return Utf8ClusterFrom(s, pos).end; }

}  // namespace

bool Utf8ClusterBoundaryByRules(std::string_view s, size_t pos) {
  if (!IsCharBoundary(TextEncoding::kUtf8, s, pos)) return false;
  const int32_t after = CodePointAt(s, pos);
  size_t start = PreviousCharStart(s, pos);
  const int32_t before = CodePointAt(s, start);
  if (SurelyBreaksBetween(before, after)) return true;
  if (SurelyJoins(before, after)) return false;
  // Back to a certain break, then cluster by cluster up to `pos`.
  while (start > 0) {
    const size_t previous = PreviousCharStart(s, start);
    if (SurelyBreaksBetween(CodePointAt(s, previous), CodePointAt(s, start))) break;
    start = previous;
  }
  while (start < pos) start = Utf8ClusterEnd(s, start);
  return start == pos;
}

ClusterSpan ClusterAtByRules(TextEncoding encoding, std::string_view s, size_t pos) {
  if (pos >= s.size()) return {0, 0};
  if (encoding == TextEncoding::kShiftJis) {
    const size_t length = CharLength(encoding, s, pos);
    return {length, static_cast<int>(length)};
  }
  const ClusterEnd cluster = Utf8ClusterFrom(s, pos);
  return {cluster.end - pos, cluster.width};
}

size_t ClusterLength(TextEncoding encoding, std::string_view s, size_t pos) {
  return ClusterAt(encoding, s, pos).length;
}

int ClusterWidth(TextEncoding encoding, std::string_view s, size_t pos) {
  return ClusterAt(encoding, s, pos).width;
}

size_t ClusterStartAtOrBefore(TextEncoding encoding, std::string_view s, size_t pos) {
  pos = std::min(pos, s.size());
  while (pos > 0 && !IsClusterBoundary(encoding, s, pos)) --pos;
  return pos;
}

size_t ClusterStartWithin(TextEncoding encoding, std::string_view s, size_t pos, size_t reach) {
  const size_t lowest = pos > reach ? pos - reach : 0;
  if (encoding == TextEncoding::kShiftJis) {
    const size_t start = ClusterStartAtOrBefore(encoding, s, pos);
    return start >= lowest ? start : std::string_view::npos;
  }
  if (pos >= s.size()) return s.size();
  // Back to a certain break, then cluster by cluster up to `pos`: one walk,
  // however long the cluster.
  size_t start = pos;
  while (start > 0) {
    const size_t previous = PreviousCharStart(s, start);
    if (SurelyBreaksBetween(CodePointAt(s, previous), CodePointAt(s, start))) break;
    if (previous < lowest) return std::string_view::npos;
    start = previous;
  }
  for (size_t end = Utf8ClusterEnd(s, start); end <= pos; end = Utf8ClusterEnd(s, start))
    start = end;
  return start;
}

}  // namespace hx
