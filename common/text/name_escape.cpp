// The DOS form of host names and words.
#include "name_escape.h"

#include <cstdio>

#include "encoding.h"
#include "text.h"
#include "text_util.h"

namespace hx {
namespace {

constexpr std::string_view kAmpersandEscape = "&#x0026;";

// Lower-case digits give -1, which is what leaves "&#xd55c;" as plain text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// True when the UTF-8 text converts to CP932 and back to the same bytes.
bool Utf8RoundTrips(std::string_view utf8, std::string* cp932) {
  if (!Utf8ToCp932(utf8, cp932, false)) return false;
  if (!MayFoldInCp932(utf8)) return true;
  std::string back;
  return Cp932ToUtf8(*cp932, &back, false) && back == utf8;
}

}  // namespace

bool MayFoldInCp932(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0xC2) continue;  // ASCII and continuation bytes: most of any text
    // Four-byte sequences: CP932 holds none, but the converter drops some
    // (U+E0000-U+E007F) without a word.
    if (c == 0xC2 || c == 0xE2 || c >= 0xF0) return true;
    if (c == 0xE3 && i + 2 < utf8.size() && utf8[i + 1] == '\x80' && utf8[i + 2] == '\x9C')
      return true;
  }
  return false;
}

bool RoundTripsCp932(uint32_t code_point) {
  if (code_point < 0x80) return true;
  // Surrogates are turned away before AppendUtf8 is asked to encode one.
  if (code_point >= 0x10000 || (code_point >= 0xD800 && code_point <= 0xDFFF)) return false;
  std::string utf8, cp932;
  AppendUtf8(code_point, &utf8);
  return Utf8RoundTrips(utf8, &cp932);
}

bool IsEscapedCharacter(uint32_t code_point) {
  if (code_point < 0x80 || code_point > 0x10FFFF) return false;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return false;
  return !RoundTripsCp932(code_point);
}

bool IsEscapedCodePoint(uint32_t code_point) {
  return code_point == 0x26 || (code_point >= 0xDC80 && code_point <= 0xDCFF) ||
         IsEscapedCharacter(code_point);
}

size_t EscapeLengthAt(std::string_view s, size_t pos, uint32_t* code_point) {
  if (s.substr(pos, 3) != "&#x") return 0;
  size_t i = pos + 3;
  uint32_t value = 0;
  size_t digits = 0;
  // The loop may take a seventh digit, so that a longer run is refused below by its count;
  // stopping there also keeps the value within 28 bits.
  for (; i < s.size() && digits <= 6; ++i, ++digits) {
    const int v = HexValue(s[i]);
    if (v < 0) break;
    value = value * 16 + static_cast<uint32_t>(v);
  }
  if (i >= s.size() || s[i] != ';' || digits < 4 || digits > 6) return 0;
  // "&#x0D55C;" is refused, while "&#x00A5;" passes because four digits are the minimum. Each code
  // point thus has one spelling, the one AppendEscape writes.
  if (digits > 4 && s[pos + 3] == '0') return 0;  // only the shortest form
  if (!IsEscapedCodePoint(value)) return 0;
  if (code_point != nullptr) *code_point = value;
  return i + 1 - pos;
}

void AppendEscape(uint32_t code_point, std::string* out) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&#x%04X;", static_cast<unsigned>(code_point));
  *out += buf;
}

std::string DosFormFromUtf8(std::string_view utf8, DosFormRules rules) {
  const bool escape_ampersand = rules.escape_ampersand;
  // Converting the whole text at once would leave a literal "&#xD55C;" looking like an escape, so
  // with this rule any "&" sends the text through the loop below.
  const bool has_ampersand = escape_ampersand && utf8.find('&') != std::string_view::npos;
  if (!has_ampersand) {
    if (IsAsciiText(utf8)) return std::string(utf8);
    // Most names convert whole, in one call each way.
    std::string whole;
    if (Utf8RoundTrips(utf8, &whole)) return whole;
  }
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      // Only the "&" is replaced and the rest follows as ordinary ASCII: "&#xD55C;" becomes
      // "&#x0026;#xD55C;".
      if (c == '&' && escape_ampersand && EscapeLengthAt(utf8, i, nullptr) > 0) {
        out += kAmpersandEscape;
      } else {
        out.push_back(static_cast<char>(c));
      }
      ++i;
      continue;
    }
    const size_t length = Utf8SequenceLength(utf8, i);
    if (length == 0) {
      if (rules.escape_stray_bytes) {
        // The byte is at least 0x80 here, so the result lies in U+DC80-U+DCFF: 0xFF gives
        // "&#xDCFF;".
        AppendEscape(0xDC00 | c, &out);
      } else {
        out.push_back(static_cast<char>(c));
      }
      ++i;
      continue;
    }
    const std::string_view piece = utf8.substr(i, length);
    i += length;
    std::string cp932;
    // One character that fails the whole conversion costs only itself an escape; its neighbours
    // still become CP932.
    if (Utf8RoundTrips(piece, &cp932)) {
      out += cp932;
    } else {
      AppendEscape(Utf8CodePointAt(piece, 0), &out);
    }
  }
  return out;
}

std::string Utf8FromDosForm(std::string_view dos) {
  std::string out;
  // '&' is never the second byte of a double-byte character, so every '&'
  // found is a character of its own.
  size_t run = 0;
  // Converts the bytes pending since the last escape, from `run` up to `end`. Bytes that do not
  // convert are kept, so a broken character does not lose the rest of the run.
  auto flush = [&](size_t end) {
    std::string converted;
    Cp932ToUtf8(dos.substr(run, end - run), &converted, true);
    out += converted;
  };
  for (size_t i = dos.find('&'); i != std::string_view::npos; i = dos.find('&', i)) {
    uint32_t cp = 0;
    const size_t length = EscapeLengthAt(dos, i, &cp);
    if (length == 0) {
      // `run` stays put, so this "&" goes out with the pending text.
      ++i;
      continue;
    }
    // The text before the escape must be written first to keep the order.
    flush(i);
    if (cp >= 0xDC80 && cp <= 0xDCFF) {
      // The byte goes out raw: U+DCFF gives 0xFF, not the encoding of a surrogate.
      out.push_back(static_cast<char>(cp & 0xFF));
    } else {
      AppendUtf8(cp, &out);
    }
    i += length;
    // Decoded output is not scanned again, so "&#x0026;#xD55C;" yields the literal "&#xD55C;" and
    // not the character.
    run = i;
  }
  flush(dos.size());
  return out;
}

}  // namespace hx
