// The members of the line-breaking classes, and the break test between two
// clusters.
#include "reformatter/jlreq_classes.h"

#include <optional>
#include <string>

namespace hx::reformatter {
namespace {

struct ClassMembers {
  BreakClass cls;
  std::u32string_view members;
};

// ASCII punctuation and brackets, and the half-width forms, stand in the
// class of their full-width forms. 〜 (U+301C) is held by Shift-JIS as ～
// (U+FF5E), so both are hyphens.
constexpr ClassMembers kClassMembers[] = {
    {BreakClass::kOpening, U"‘“（〔［｛〈《「『【⦅〘〖«〝([{｢"},
    {BreakClass::kClosing, U"’”）〕］｝〉》」』】⦆〙〗»〟)]}｣"},
    {BreakClass::kHyphen, U"‐〜゠–～"},
    {BreakClass::kDividing, U"？！‼⁇⁈⁉?!"},
    {BreakClass::kMiddleDot, U"・：；:;･"},
    {BreakClass::kFullStop, U"。．.｡"},
    {BreakClass::kComma, U"、，,､"},
    {BreakClass::kInseparable, U"—―…‥〳〴〵"},
    {BreakClass::kIteration, U"ヽヾゝゞ々〻〃"},
    {BreakClass::kProlonged, U"ーｰ"},
    {BreakClass::kSmallKana,
     U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"},
    {BreakClass::kVoicedMark, U"\u3099\u309a゛゜ﾞﾟ"},
    {BreakClass::kSpace, U"\t \u3000"},
    {BreakClass::kDigit, U"0123456789０１２３４５６７８９"},
    {BreakClass::kPrefix, U"$#¥£€№＄￥￡＃"},
    {BreakClass::kPostfix, U"%‰°′″℃℉¢％￠"},
    {BreakClass::kUnit, U"㍉㌔㌢㍍㌘㌧㌃㌶㍑㍗㌍㌦㌣㌫㍊㌻㎜㎝㎞㎎㎏㏄㎡"},
};

uint32_t PackedBytes(std::string_view bytes) {
  uint32_t key = 0;
  for (size_t i = 0; i < bytes.size() && i < 4; ++i)
    key = key << 8 | static_cast<unsigned char>(bytes[i]);
  return key;
}

// The character as text in `encoding`, when that encoding holds it as itself.
std::optional<std::string> Encoded(TextEncoding encoding, char32_t code_point) {
  std::string utf8;
  AppendUtf8(code_point, &utf8);
  switch (encoding) {
    case TextEncoding::kUtf8: return utf8;
    case TextEncoding::kShiftJis: {
      std::optional<std::string> sjis = TextToShiftJis(TextEncoding::kUtf8, utf8);
      // A stand-in that reads back as another character is no member.
      if (!sjis || TextToUtf8(TextEncoding::kShiftJis, *sjis) != utf8) return std::nullopt;
      return sjis;
    }
  }
  return std::nullopt;
}

bool IsHalfWidthKana(uint32_t code_point) { return code_point >= 0xFF61 && code_point <= 0xFF9F; }

}  // namespace

BreakClasses::BreakClasses(TextEncoding encoding) : encoding_(encoding) {
  for (const ClassMembers& entry : kClassMembers) {
    for (char32_t member : entry.members) {
      if (std::optional<std::string> bytes = Encoded(encoding, member)) {
        classes_.emplace(PackedBytes(*bytes), entry.cls);
        may_have_class_.set(PackedBytes(*bytes) & 0xFFFF);
      }
    }
  }
}

ClusterClass BreakClasses::At(std::string_view s, size_t pos, int width) const {
  const size_t length =
      static_cast<unsigned char>(s[pos]) < 0x80 ? 1 : CharLength(encoding_, s, pos);
  ClusterClass result;
  result.key = PackedBytes(s.substr(pos, length));
  if (may_have_class_.test(result.key & 0xFFFF)) {
    if (auto found = classes_.find(result.key); found != classes_.end()) result.cls = found->second;
  }
  if (length == 1) {
    const unsigned char byte = static_cast<unsigned char>(s[pos]);
    result.western = byte >= 0x21 && byte <= 0x7E;
  } else if (encoding_ == TextEncoding::kUtf8 && width == 1 && Utf8SequenceLength(s, pos) > 0) {
    // A letter of one column outside Japanese text: accented Latin and the
    // like. What Shift-JIS holds as a double-byte character is Japanese text
    // whatever its width, so the two forms of a text have the same classes.
    const uint32_t code_point = Utf8CodePointAt(s, pos);
    result.western =
        code_point >= 0xA0 && !IsHalfWidthKana(code_point) && !Cp932HoldsDoubleByte(code_point);
  }
  return result;
}

bool NoLineStart(BreakClass cls) {
  switch (cls) {
    case BreakClass::kClosing:
    case BreakClass::kHyphen:
    case BreakClass::kDividing:
    case BreakClass::kMiddleDot:
    case BreakClass::kFullStop:
    case BreakClass::kComma:
    case BreakClass::kIteration:
    case BreakClass::kProlonged:
    case BreakClass::kSmallKana:
    case BreakClass::kVoicedMark:
    // A line that began with a blank would begin a paragraph when read again.
    case BreakClass::kSpace: return true;
    default: return false;
  }
}

bool NoLineEnd(BreakClass cls) { return cls == BreakClass::kOpening; }

bool MayHang(BreakClass cls) { return cls == BreakClass::kFullStop || cls == BreakClass::kComma; }

bool BreakAllowed(const ClusterClass& before, const ClusterClass& after) {
  if (NoLineStart(after.cls) || NoLineEnd(before.cls)) return false;
  if (before.western && after.western) return false;  // inside a word or a URL
  if (before.cls == BreakClass::kInseparable && before.key == after.key) return false;
  if (before.cls == BreakClass::kDigit)
    return after.cls != BreakClass::kDigit && after.cls != BreakClass::kPostfix &&
           after.cls != BreakClass::kUnit;
  if (before.cls == BreakClass::kPrefix) return after.cls != BreakClass::kDigit;
  return true;
}

}  // namespace hx::reformatter
