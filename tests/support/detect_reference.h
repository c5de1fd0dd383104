// The encoding rule walked the plain way: every UTF-8 sequence and EUC-JP
// character of the head counted from the first byte to the last, with no
// shortcut. Detection stops early and takes bytes by the block; tests and
// the text fuzz check that it decides as this does.
#pragma once

#include <string_view>

#include "text.h"
#include "text_detect.h"

namespace hx::reference {

inline FileEncoding DetectFileEncoding(std::string_view head) {
  head = head.substr(0, kDetectionBytes);
  if (head.starts_with(kUtf8Bom)) return FileEncoding::kUtf8;
  if (head.starts_with(kUtf16LeBom)) return FileEncoding::kUtf16Le;
  if (head.starts_with(kUtf16BeBom)) return FileEncoding::kUtf16Be;
  const size_t n = head.size();
  auto byte = [&](size_t i) { return static_cast<unsigned char>(head[i]); };
  // UTF-8: three- and four-byte sequences, two-byte ones, and high bytes
  // that begin none; a sequence cut by the end of the head counts for
  // nothing.
  size_t long_sequences = 0, short_sequences = 0, utf8_invalid = 0;
  for (size_t i = 0; i < n;) {
    if (byte(i) < 0x80) {
      ++i;
    } else if (Utf8SequenceCutByEnd(head, i)) {
      break;
    } else if (const size_t length = Utf8SequenceLength(head, i); length == 0) {
      ++utf8_invalid;
      ++i;
    } else {
      ++(length == 2 ? short_sequences : long_sequences);
      i += length;
    }
  }
  if (long_sequences > 0 && utf8_invalid * 4 <= long_sequences + short_sequences)
    return FileEncoding::kUtf8;
  // EUC-JP: pairs A1-FE (kana and punctuation when the first is A1, A4 or
  // A5), 8E and A1-DF, 8F and a pair; a lone high byte at the very end
  // counts for nothing, a supplementary character cut after its pair's
  // first byte counts whole.
  auto euc = [&](size_t i) { return byte(i) >= 0xA1 && byte(i) <= 0xFE; };
  size_t chars = 0, kana = 0, euc_invalid = 0;
  for (size_t i = 0; i + 1 < n;) {
    const unsigned char c = byte(i);
    if (c < 0x80) {
      ++i;
    } else if (euc(i) && euc(i + 1)) {
      ++chars;
      if (c == 0xA1 || c == 0xA4 || c == 0xA5) ++kana;
      i += 2;
    } else if (c == 0x8E && byte(i + 1) >= 0xA1 && byte(i + 1) <= 0xDF) {
      ++chars;
      i += 2;
    } else if (c == 0x8F && euc(i + 1) && (i + 2 == n || euc(i + 2))) {
      ++chars;
      i += 3;
    } else {
      ++euc_invalid;
      ++i;
    }
  }
  if (chars > 0 && euc_invalid * 16 <= chars && kana * 8 >= chars) return FileEncoding::kEucJp;
  return FileEncoding::kShiftJis;
}

}  // namespace hx::reference
