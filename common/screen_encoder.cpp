// CP932 screen text to terminal bytes on the one-byte-one-column grid.
#include <cstdint>

#include "common/encoding.h"
#include "common/sjis.h"

namespace hx {
namespace {

// U+FFFD, one column wide: one per byte that is no character or a control byte.
constexpr std::string_view kStandInUtf8 = "\xEF\xBF\xBD";
constexpr char kStandInPlain = '?';

struct Range {
  uint32_t first, last;
};

// Code points a terminal draws two columns wide (East Asian Wide and
// Fullwidth, as far as CP932 reaches). Everything else CP932 holds as a
// double-byte character (box drawing, Greek, Cyrillic, circled numbers,
// arrows, math signs: East Asian Ambiguous) is drawn one column wide.
constexpr Range kWideRanges[] = {
    {0x1100, 0x115F}, {0x2329, 0x232A}, {0x2E80, 0x303E}, {0x3041, 0x33FF},
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
    {0x20000, 0x3FFFD},
};

bool IsWide(uint32_t cp) {
  for (const Range& r : kWideRanges) {
    if (cp >= r.first && cp <= r.last) return true;
  }
  return false;
}

// The first code point of well-formed UTF-8.
uint32_t FirstCodePoint(std::string_view utf8) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (utf8.empty()) return 0;
  if (b(0) < 0x80) return b(0);
  if (b(0) < 0xE0 && utf8.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (b(0) < 0xF0 && utf8.size() >= 3)
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if (utf8.size() >= 4)
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  return 0;
}

bool IsPassedControl(unsigned char c) { return c == '\n' || c == '\t' || c == '\a'; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string ScreenEncoder::Encode(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size() * 2);
  const auto stand_in = [&] {
    if (utf8_) {
      out += kStandInUtf8;
    } else {
      out += kStandInPlain;
    }
  };
  // A lead byte held from the last call pairs with this call's first byte.
  std::string held_and_new;
  if (held_ >= 0) {
    held_and_new.push_back(static_cast<char>(held_));
    held_ = -1;
    held_and_new.append(cp932);
    cp932 = held_and_new;
  }
  size_t i = 0;
  while (i < cp932.size()) {
    const unsigned char c = static_cast<unsigned char>(cp932[i++]);
    if (IsControl(c)) {
      if (IsPassedControl(c)) {
        out.push_back(static_cast<char>(c));
      } else {
        stand_in();
      }
      continue;
    }
    if (!utf8_) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (IsHalfKana(c)) {
      const uint32_t cp = 0xFF61 + (c - 0xA1);  // U+FF61 to U+FF9F
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
      continue;
    }
    if (!IsSjisLead(c)) {
      stand_in();
      continue;
    }
    if (i >= cp932.size()) {
      held_ = c;
      break;
    }
    const unsigned char trail = static_cast<unsigned char>(cp932[i]);
    if (!IsSjisTrail(trail)) {
      stand_in();  // the next byte is looked at on its own
      continue;
    }
    ++i;
    const char bytes[2] = {static_cast<char>(c), static_cast<char>(trail)};
    std::string utf8;
    if (!Cp932ToUtf8(std::string_view(bytes, 2), &utf8, false) || utf8.empty()) {
      stand_in();
      stand_in();
      continue;
    }
    out += utf8;
    if (!IsWide(FirstCodePoint(utf8))) out.push_back(' ');
  }
  return out;
}

std::string ScreenEncoder::Flush() {
  if (held_ < 0) return "";
  held_ = -1;
  return utf8_ ? std::string(kStandInUtf8) : std::string(1, kStandInPlain);
}

}  // namespace hx
