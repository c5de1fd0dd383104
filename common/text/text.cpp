// The encoding-aware text layer.
#include "text.h"

#include <utf8proc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cp932_chars.h"
#include "encoding.h"
#include "file_text.h"
#include "name_escape.h"
#include "sjis.h"
#include "text_cluster.h"
#include "text_util.h"
#include "utf8_runs.h"

namespace hx {
namespace {

EncodingChoice g_choice = EncodingChoice::kAuto;
bool g_ambiguous_set = false;  // an "ambiguous=" line decided the width

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// How many bytes of the sequence at `pos` are well-formed (up to its full
// length, or the end of `s`), and the length it announces.
size_t ValidPrefix(std::string_view s, size_t pos, size_t* announced) {
  const Utf8LeadRule rule = Utf8LeadRuleOf(Byte(s, pos));
  *announced = rule.length;
  if (rule.length == 0) return 0;
  size_t n = 1;
  if (pos + 1 < s.size()) {
    const unsigned char second = Byte(s, pos + 1);
    if (second < rule.second_min || second > rule.second_max) return n;
    ++n;
    while (n < rule.length && pos + n < s.size() && IsUtf8Continuation(Byte(s, pos + n))) ++n;
  }
  return n;
}

// Bit cp set when some CP932 pair decodes to the code point cp alone (all
// of them lie in the Basic Multilingual Plane). Built from the converter
// the first time a code point the converter does not write as a pair is
// asked about, so that the two forms of a text always measure alike.
const std::vector<uint64_t>& Cp932PairDecodeBits() {
  static const std::vector<uint64_t> bits = [] {
    // Every pair on a line of its own, in one conversion that keeps what
    // does not convert: a pair that does not comes out as bytes that are no
    // one well-formed character (its lead byte kept, its second byte kept
    // or decoded alone), so each line of one code point is a pair's.
    std::string pairs;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsSjisLead(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsSjisTrail(static_cast<unsigned char>(trail))) continue;
        pairs += {static_cast<char>(lead), static_cast<char>(trail), '\n'};
      }
    }
    std::string decoded;
    Cp932ToUtf8(pairs, &decoded, true);
    std::vector<uint64_t> set(0x10000 / 64);
    for (std::string_view rest = decoded; !rest.empty();) {
      const std::string_view line = rest.substr(0, rest.find('\n'));
      rest.remove_prefix(std::min(rest.size(), line.size() + 1));
      if (line.empty() || Utf8SequenceLength(line, 0) != line.size()) continue;
      const uint32_t cp = Utf8CodePointAt(line, 0);
      if (cp < 0x10000) set[cp / 64] |= uint64_t{1} << (cp % 64);
    }
    return set;
  }();
  return bits;
}

struct Range {
  uint32_t first, last;
};

// East Asian Wide and Fullwidth as far as CP932 reaches.
constexpr Range kWideRanges[] = {
    {0x1100, 0x115F}, {0x2329, 0x232A}, {0x2E80, 0x303E},   {0x3041, 0x33FF}, {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF}, {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
};

int UnicodeWidth(uint32_t cp) {
  return std::clamp(utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp)), 0, 2);
}

// The high bit marks an East Asian Ambiguous character drawn one column
// wide by most terminals and two by those set for East Asian text.
constexpr uint8_t kAmbiguousBit = 0x80;
// Marks a code point whose width is known.
constexpr uint8_t kKnownBit = 0x40;

// The width of each code point of the Basic Multilingual Plane, where CP932
// and nearly all text lies, worked out the first time it is drawn and kept:
// a look-up afterwards instead of a call into utf8proc and the converter,
// and nothing to build before the first screen. Threads that work a width
// out at once store the same value.
// The ambiguous characters that matter here: those one column wide in
// Unicode that CP932 holds as double-byte characters (Greek, Cyrillic, box
// drawing, ○, ※, §, ×...), which a terminal set for Japanese draws wide.
std::atomic<uint8_t> g_bmp_widths[0x10000];

uint8_t BmpWidth(uint32_t cp) {
  uint8_t known = g_bmp_widths[cp].load(std::memory_order_relaxed);
  if (known & kKnownBit) return known & ~kKnownBit;
  uint8_t width = static_cast<uint8_t>(UnicodeWidth(cp));
  if (width == 1 && Cp932HoldsDoubleByte(cp)) width |= kAmbiguousBit;
  g_bmp_widths[cp].store(width | kKnownBit, std::memory_order_relaxed);
  return width;
}

bool g_ambiguous_wide = false;

int Utf8Width(std::string_view s, size_t pos) {
  if (Byte(s, pos) < 0x80) return 1;
  if (Utf8SequenceLength(s, pos) == 0) return 1;  // a stray byte: one stand-in column
  const uint32_t cp = Utf8CodePointAt(s, pos);
  if (cp < 0xA0) return 1;  // C1 control: one stand-in column
  return Utf8CodePointWidth(cp);
}

}  // namespace

size_t Utf8SequenceLength(std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  if (Byte(s, pos) < 0x80) return 1;
  size_t announced = 0;
  const size_t valid = ValidPrefix(s, pos, &announced);
  return valid == announced ? valid : 0;
}

bool Utf8SequenceCutByEnd(std::string_view s, size_t pos) {
  if (pos >= s.size()) return false;
  size_t announced = 0;
  const size_t valid = ValidPrefix(s, pos, &announced);
  return valid > 0 && valid < announced && pos + valid == s.size();
}

void AppendUtf8(uint32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

uint32_t Utf8CodePointAt(std::string_view s, size_t pos) {
  const size_t n = Utf8SequenceLength(s, pos);
  if (n == 0) return 0;
  if (n == 1) return Byte(s, pos);
  static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  uint32_t cp = Byte(s, pos) & kLeadMask[n];
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (Byte(s, pos + i) & 0x3F);
  return cp;
}

TextEncoding WalkedEncoding(FileEncoding encoding) {
  return encoding == FileEncoding::kUtf8 ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
}

TextEncoding TextEncodingAsRead(FileEncoding encoding) {
  return ReadThroughUtf8(encoding) ? TextEncoding::kUtf8 : WalkedEncoding(encoding);
}

TextEncoding DetectTextEncoding(std::string_view head) {
  return WalkedEncoding(DetectFileEncoding(head));
}

FileEncoding FileEncodingOfText(std::string_view head) {
  size_t well_formed_end = 0;
  return FileEncodingOfText(head, &well_formed_end);
}

FileEncoding FileEncodingOfText(std::string_view head, size_t* well_formed_end) {
  *well_formed_end = 0;
  switch (g_choice) {
    case EncodingChoice::kShiftJis: return FileEncoding::kShiftJis;
    case EncodingChoice::kUtf8: return FileEncoding::kUtf8;
    case EncodingChoice::kEucJp: return FileEncoding::kEucJp;
    case EncodingChoice::kUtf16:
      return head.starts_with(kUtf16BeBom) ? FileEncoding::kUtf16Be : FileEncoding::kUtf16Le;
    case EncodingChoice::kAuto: break;
  }
  return DetectFileEncoding(head, well_formed_end);
}

TextEncoding EncodingOfText(std::string_view head) {
  return WalkedEncoding(FileEncodingOfText(head));
}

void SetEncodingChoice(EncodingChoice choice) { g_choice = choice; }
EncodingChoice CurrentEncodingChoice() { return g_choice; }

std::optional<EncodingChoice> ParseEncodingChoice(std::string_view value) {
  if (EqualsFold(value, "auto")) return EncodingChoice::kAuto;
  if (EqualsFold(value, "sjis")) return EncodingChoice::kShiftJis;
  if (EqualsFold(value, "utf-8")) return EncodingChoice::kUtf8;
  if (EqualsFold(value, "euc-jp")) return EncodingChoice::kEucJp;
  if (EqualsFold(value, "utf-16")) return EncodingChoice::kUtf16;
  return std::nullopt;
}

bool ApplyEncodingConfigLine(std::string_view line) {
  constexpr std::string_view kKey = "encoding=";
  constexpr std::string_view kAmbiguousKey = "ambiguous=";
  std::string_view rest = ConfigLineStart(line);
  if (StartsWithFold(rest, kAmbiguousKey)) {
    std::string_view value = rest.substr(kAmbiguousKey.size());
    while (!value.empty() && Byte(value, value.size() - 1) <= 0x20) value.remove_suffix(1);
    if (!EqualsFold(value, "wide") && !EqualsFold(value, "narrow")) return false;
    g_ambiguous_wide = EqualsFold(value, "wide");
    g_ambiguous_set = true;
    return true;
  }
  if (!StartsWithFold(rest, kKey)) return false;
  std::string_view value = rest.substr(kKey.size());
  while (!value.empty() && Byte(value, value.size() - 1) <= 0x20) value.remove_suffix(1);
  const std::optional<EncodingChoice> choice = ParseEncodingChoice(value);
  if (!choice) return false;
  g_choice = *choice;
  return true;
}

size_t CharLength(TextEncoding encoding, std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  if (encoding == TextEncoding::kShiftJis) return SjisCharLength(s, pos);
  return std::max<size_t>(1, Utf8SequenceLength(s, pos));
}

bool IsCharBoundary(TextEncoding encoding, std::string_view s, size_t pos) {
  if (encoding == TextEncoding::kShiftJis) return IsSjisBoundary(s, pos);
  if (pos == 0 || pos >= s.size()) return pos <= s.size();
  if (!IsUtf8Continuation(Byte(s, pos))) return true;
  // A continuation byte is inside a character exactly when a well-formed
  // sequence starting at most three bytes back covers it: such a sequence
  // starts with a lead byte, which no earlier character can hold.
  for (size_t back = 1; back <= 3 && back <= pos; ++back) {
    const unsigned char c = Byte(s, pos - back);
    if (IsUtf8Continuation(c)) continue;
    return Utf8SequenceLength(s, pos - back) <= back;
  }
  return true;
}

int CharWidth(TextEncoding encoding, std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  if (encoding == TextEncoding::kShiftJis) return static_cast<int>(SjisCharLength(s, pos));
  return Utf8Width(s, pos);
}

size_t TextWidth(TextEncoding encoding, std::string_view s) {
  if (encoding == TextEncoding::kShiftJis) return s.size();
  size_t width = 0;
  for (size_t i = 0; i < s.size();) {
    const ClusterSpan cluster = ClusterAt(encoding, s, i);
    width += static_cast<size_t>(cluster.width);
    i += cluster.length;
  }
  return width;
}

size_t CutAtWidth(TextEncoding encoding, std::string_view s, size_t columns) {
  if (encoding == TextEncoding::kShiftJis) return SjisCutPoint(s, columns);
  size_t used = 0;
  size_t i = 0;
  while (i < s.size()) {
    const ClusterSpan cluster = ClusterAt(encoding, s, i);
    const size_t width = static_cast<size_t>(cluster.width);
    if (used + width > columns) break;
    used += width;
    i += cluster.length;
  }
  return i;
}

std::string WrapAtWidth(TextEncoding encoding, std::string_view s, size_t columns,
                        size_t start_column) {
  if (columns == 0) return std::string(s);
  std::string wrapped;
  wrapped.reserve(s.size() + s.size() / columns + 1);
  size_t column = std::min(start_column, columns);
  while (!s.empty()) {
    const size_t line_end = s.find('\n');
    std::string_view row = s.substr(0, line_end);
    while (TextWidth(encoding, row) > columns - column) {
      size_t cut = CutAtWidth(encoding, row, columns - column);
      // A character wider than the whole screen still goes, on a row of its own.
      if (cut == 0 && column == 0) cut = ClusterAt(encoding, row, 0).length;
      wrapped.append(row.substr(0, cut));
      row.remove_prefix(cut);
      column = 0;
      if (row.empty()) {
        column = columns;
        break;
      }
      wrapped += '\n';
    }
    wrapped.append(row);
    column += TextWidth(encoding, row);
    if (line_end == std::string_view::npos) break;
    wrapped += '\n';
    column = 0;
    s.remove_prefix(line_end + 1);
  }
  return wrapped;
}

size_t FindChar(TextEncoding encoding, std::string_view s, char c, size_t from) {
  if (encoding == TextEncoding::kShiftJis) return SjisFind(s, c, from);
  // Every byte below 0x80 is a character of its own in UTF-8.
  if (static_cast<unsigned char>(c) < 0x80) return s.find(c, from);
  for (size_t i = from; i < s.size(); ++i)
    if (s[i] == c && IsCharBoundary(encoding, s, i) && CharLength(encoding, s, i) == 1) return i;
  return std::string_view::npos;
}

size_t FindLastChar(TextEncoding encoding, std::string_view s, char c) {
  if (encoding == TextEncoding::kShiftJis) return SjisFindLast(s, c);
  for (size_t i = s.size(); i-- > 0;)
    if (s[i] == c && IsCharBoundary(encoding, s, i) && CharLength(encoding, s, i) == 1) return i;
  return std::string_view::npos;
}

std::string FoldLowerLetters(TextEncoding encoding, std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < s.size(); i += CharLength(encoding, s, i))
    if (CharLength(encoding, s, i) == 1) out[i] = FoldLower(s[i]);
  return out;
}

bool Cp932HoldsDoubleByte(uint32_t code_point) {
  // CP932 reaches no further than the Basic Multilingual Plane.
  if (code_point < 0x80 || code_point >= 0x10000 || (code_point >= 0xD800 && code_point <= 0xDFFF))
    return false;
  // Those the converter writes as a pair (such as U+2014, written as the
  // pair of U+2015), and those a pair decodes to.
  std::string utf8, cp932;
  AppendUtf8(code_point, &utf8);
  if (Utf8ToCp932(utf8, &cp932, false) && cp932.size() == 2) return true;
  return SomeCp932PairDecodesTo(code_point);
}

bool SomeCp932PairDecodesTo(uint32_t code_point) {
  return code_point < 0x10000 &&
         (Cp932PairDecodeBits()[code_point / 64] >> (code_point % 64) & 1) != 0;
}

int Utf8CodePointWidth(uint32_t code_point) {
  if (code_point < 0x10000) {
    const uint8_t width = BmpWidth(code_point);
    if ((width & kAmbiguousBit) == 0) return width;
    return g_ambiguous_wide ? 2 : 1;
  }
  // CP932 reaches no further than the Basic Multilingual Plane.
  return UnicodeWidth(code_point);
}

bool IsAmbiguousWidth(uint32_t code_point) {
  return code_point < 0x10000 && (BmpWidth(code_point) & kAmbiguousBit) != 0;
}

void SetAmbiguousWide(bool wide) { g_ambiguous_wide = wide; }
bool AmbiguousWide() { return g_ambiguous_wide; }
bool AmbiguousWidthSet() { return g_ambiguous_set; }

bool DrawnWide(uint32_t code_point) {
  for (const Range& r : kWideRanges) {
    if (code_point >= r.first && code_point <= r.last) return true;
  }
  return g_ambiguous_wide && IsAmbiguousWidth(code_point);
}

namespace {

// Length of the escape of a character at `pos` (0 when there is none), and
// its code point.
size_t CharacterEscapeAt(std::string_view s, size_t pos, uint32_t* code_point) {
  const size_t length = EscapeLengthAt(s, pos, code_point);
  return length > 0 && IsEscapedCharacter(*code_point) ? length : 0;
}

}  // namespace

bool HoldsCharacterEscape(std::string_view s) {
  uint32_t cp = 0;
  for (size_t i = s.find('&'); i != std::string_view::npos; i = s.find('&', i + 1))
    if (CharacterEscapeAt(s, i, &cp) > 0) return true;
  return false;
}

bool FitsShiftJis(TextEncoding encoding, std::string_view s) {
  return encoding == TextEncoding::kShiftJis || IsAsciiText(s) ||
         ShiftJisPageForm(encoding, s).has_value();
}

std::optional<std::string> ShiftJisPageForm(TextEncoding encoding, std::string_view s) {
  if (encoding == TextEncoding::kShiftJis || IsAsciiText(s)) return std::string(s);
  // A character CP932 folds into another (U+00A5 into the backslash) is
  // not held: the page would show, and a name read back, the other one.
  std::optional<std::string> cp932 = TextToShiftJis(encoding, s);
  if (cp932 && MayFoldInCp932(s) && TextToUtf8(TextEncoding::kShiftJis, *cp932) != s)
    return std::nullopt;
  return cp932;
}

namespace {

// The length of the well-formed UTF-8 character at `pos` (0 when there is
// none) and its code point: Utf8SequenceLength and Utf8CodePointAt, the
// common three-byte characters worked out here.
size_t WellFormedCharAt(std::string_view s, size_t pos, uint32_t* code_point) {
  const unsigned char lead = Byte(s, pos);
  // Leads whose second byte may be any continuation byte (not E0 or ED).
  if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && pos + 2 < s.size() &&
      IsUtf8Continuation(Byte(s, pos + 1)) && IsUtf8Continuation(Byte(s, pos + 2))) {
    *code_point =
        (lead & 0x0Fu) << 12 | (Byte(s, pos + 1) & 0x3Fu) << 6 | (Byte(s, pos + 2) & 0x3Fu);
    return 3;
  }
  const size_t length = Utf8SequenceLength(s, pos);
  if (length > 0) *code_point = Utf8CodePointAt(s, pos);
  return length;
}

// ConvertForPage; with `decode_names`, the escape of a character in a
// Shift-JIS piece (a DOS-form name) is written as that character.
std::string ConvertPiece(TextEncoding from, std::string_view s, TextEncoding to,
                         bool decode_names) {
  if (from == TextEncoding::kShiftJis && to == TextEncoding::kShiftJis) return std::string(s);
  const bool escapes = decode_names && from == TextEncoding::kShiftJis;
  // ASCII is the same in every form, an escape of a name aside.
  if (IsAsciiText(s) && (!escapes || s.find('&') == std::string_view::npos)) return std::string(s);
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  if (from == TextEncoding::kUtf8 && to == TextEncoding::kUtf8) {
    // UTF-8 for a UTF-8 page: well-formed runs go over whole, only a stray
    // byte is written as its escape.
    for (size_t i = 0; i < s.size();) {
      const size_t end = Utf8WellFormedRunEnd(s, i);
      out.append(s, i, end - i);
      if (end < s.size()) AppendEscape(0xDC00 | Byte(s, end), &out);
      i = end + 1;
    }
    return out;
  }
  for (size_t i = 0; i < s.size();) {
    if (Byte(s, i) < 0x80 && !(escapes && s[i] == '&')) {
      // ASCII is the same in every form: a run of it goes over whole.
      size_t end = AsciiRunEnd(s, i);
      if (escapes) end = std::min(end, s.find('&', i));
      out.append(s, i, end - i);
      i = end;
      continue;
    }
    // A double-byte character for a UTF-8 page, the most common one, goes
    // to its remembered form at once; one without falls to the steps below.
    if (from == TextEncoding::kShiftJis && to == TextEncoding::kUtf8 && StartsSjisPair(s, i) &&
        AppendCp932CharAsUtf8(s.substr(i, 2), &out)) {
      i += 2;
      continue;
    }
    uint32_t escaped = 0;
    if (escapes && s[i] == '&') {
      if (const size_t n = CharacterEscapeAt(s, i, &escaped); n > 0) {
        AppendUtf8(escaped, &out);
        i += n;
        continue;
      }
    }
    const size_t length = CharLength(from, s, i);
    const std::string_view piece = s.substr(i, length);
    i += length;
    const bool is_char = from == TextEncoding::kShiftJis
                             ? length == 2 || Byte(piece, 0) < 0x80 || IsHalfKana(Byte(piece, 0))
                             : Utf8SequenceLength(piece, 0) > 0;
    if (!is_char) {
      // Stray bytes: a Shift-JIS page takes them as they are.
      if (to == TextEncoding::kShiftJis) {
        out += piece;
      } else {
        AppendEscape(0xDC00 | Byte(piece, 0), &out);
      }
      continue;
    }
    if (Byte(piece, 0) < 0x80 || from == to) {
      out += piece;
      continue;
    }
    const bool ok = from == TextEncoding::kShiftJis
                        ? AppendCp932CharAsUtf8(piece, &out)
                        : AppendUtf8CharAsCp932(piece, Utf8CodePointAt(piece, 0), &out);
    if (ok) continue;
    if (from == TextEncoding::kUtf8) {
      AppendEscape(Utf8CodePointAt(piece, 0), &out);
    } else {
      for (char c : piece) AppendEscape(0xDC00 | static_cast<unsigned char>(c), &out);
    }
  }
  return out;
}

}  // namespace

std::string ConvertForPage(TextEncoding from, std::string_view s, TextEncoding to) {
  return ConvertPiece(from, s, to, false);
}

TextEncoding EncodingForName(std::string_view dos_name, TextEncoding encoding) {
  return HoldsCharacterEscape(dos_name) ? TextEncoding::kUtf8 : encoding;
}

std::string NameForPage(std::string_view dos_name, TextEncoding to) {
  return ConvertPiece(TextEncoding::kShiftJis, dos_name, to, true);
}

std::string NameFromText(TextEncoding encoding, std::string_view name) {
  if (encoding == TextEncoding::kShiftJis) return std::string(name);
  return DosFormFromUtf8(name, kTextNameRules);
}

std::string ComposedUtf8(std::string_view s) {
  if (IsAsciiText(s)) return std::string(s);
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(s.data()), static_cast<utf8proc_ssize_t>(s.size()),
      &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return std::string(s);
  std::string out(reinterpret_cast<const char*>(composed), static_cast<size_t>(length));
  std::free(composed);
  return out;
}

std::string ComposedDosName(std::string_view dos_name) {
  const std::string utf8 = Utf8FromDosForm(dos_name);
  const std::string composed = ComposedUtf8(utf8);
  if (composed == utf8) return std::string(dos_name);
  return DosFormFromUtf8(composed, kHostNameRules);
}

std::string TextToUtf8(TextEncoding encoding, std::string_view s) {
  if (encoding == TextEncoding::kUtf8) return std::string(s);
  std::string out;
  Cp932ToUtf8(s, &out, true);
  return out;
}

std::optional<std::string> TextToShiftJis(TextEncoding encoding, std::string_view s) {
  if (encoding == TextEncoding::kShiftJis) return std::string(s);
  std::string out;
  // The converter keeps no state between characters: converted one by one
  // from what it answered before, a well-formed text comes out the same.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (Byte(s, i) < 0x80) {
      const size_t end = AsciiRunEnd(s, i);
      out.append(s, i, end - i);
      i = end;
      continue;
    }
    uint32_t code_point = 0;
    const size_t length = WellFormedCharAt(s, i, &code_point);
    if (length == 0 || length == 4) break;
    if (!AppendUtf8CharAsCp932(s.substr(i, length), code_point, &out)) return std::nullopt;
    i += length;
  }
  if (i == s.size()) return out;
  // A stray byte or a character beyond U+FFFF: the converter decides from
  // there on; what is converted before it stays as it is.
  std::string rest;
  if (!Utf8ToCp932(s.substr(i), &rest, false)) return std::nullopt;
  out += rest;
  return out;
}

}  // namespace hx
