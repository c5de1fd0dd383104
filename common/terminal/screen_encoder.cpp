// CP932 screen text to terminal bytes on the one-byte-one-column grid.
#include "screen_encoder.h"

#include <cstdint>

#include "encoding.h"
#include "sjis.h"
#include "text.h"
#include "text_util.h"

namespace hx {
namespace {

// U+FFFD, one column wide: one per byte that is no character or a control byte.
constexpr std::string_view kStandInUtf8 = "\xEF\xBF\xBD";
constexpr char kStandInPlain = '?';

bool IsPassedControl(unsigned char c) { return c == '\n' || c == '\t' || c == '\a'; }

// A CR is passed only as part of a CR LF line end; alone it would move the
// cursor back over what the line shows.
bool IsLineEndCr(std::string_view text, size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}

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
    const bool line_end_cr = IsLineEndCr(cp932, i);
    const unsigned char c = static_cast<unsigned char>(cp932[i++]);
    if (IsAsciiControl(c)) {
      if (IsPassedControl(c) || line_end_cr) {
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
      AppendUtf8(0xFF61 + (c - 0xA1), &out);  // U+FF61 to U+FF9F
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
    if (!DrawnWide(Utf8CodePointAt(utf8, 0))) out.push_back(' ');
  }
  return out;
}

std::string ScreenEncoder::EncodeUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  std::string held_and_new;
  if (!held_utf8_.empty()) {
    held_and_new = std::move(held_utf8_);
    held_utf8_.clear();
    held_and_new.append(utf8);
    utf8 = held_and_new;
  }
  const auto stand_ins = [&](int columns) {
    for (int k = 0; k < columns; ++k) {
      if (utf8_) {
        out += kStandInUtf8;
      } else {
        out.push_back(kStandInPlain);
      }
    }
  };
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      if (!IsAsciiControl(c) || IsPassedControl(c) || IsLineEndCr(utf8, i)) {
        out.push_back(static_cast<char>(c));
      } else {
        stand_ins(1);
      }
      ++i;
      continue;
    }
    const size_t length = Utf8SequenceLength(utf8, i);
    if (length == 0) {
      // A sequence the end of this call cuts waits for the next call.
      if (Utf8SequenceCutByEnd(utf8, i)) {
        held_utf8_ = std::string(utf8.substr(i));
        break;
      }
      stand_ins(1);
      ++i;
      continue;
    }
    const std::string_view piece = utf8.substr(i, length);
    const uint32_t cp = Utf8CodePointAt(utf8, i);
    const int width = CharWidth(TextEncoding::kUtf8, utf8, i);
    i += length;
    if (cp < 0xA0) {
      stand_ins(1);  // C1 control
    } else if (utf8_) {
      // A UTF-8 text's character takes the width the terminal gives it.
      out += piece;
    } else {
      std::string cp932;
      if (Utf8ToCp932(piece, &cp932, false) && !cp932.empty()) {
        out += cp932;
      } else {
        stand_ins(width);
      }
    }
  }
  return out;
}

std::string ScreenEncoder::Flush() {
  const std::string stand_in = utf8_ ? std::string(kStandInUtf8) : std::string(1, kStandInPlain);
  std::string out;
  if (held_ >= 0) out += stand_in;
  if (!held_utf8_.empty()) out += stand_in;
  held_ = -1;
  held_utf8_.clear();
  return out;
}

}  // namespace hx
