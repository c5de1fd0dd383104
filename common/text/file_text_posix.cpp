// EUC-JP through iconv, UTF-16 by hand, both to UTF-8 and EUC-JP back.
#include "file_text.h"

#include <algorithm>

#include "iconv_run.h"
#include "name_escape.h"
#include "text.h"

namespace hx {
namespace {

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// One converter per direction and thread; the state is reset before each use.
IconvPair& Converters() {
  thread_local IconvPair converters("UTF-8", "EUC-JP");
  return converters;
}

// `in` converted whole by `cd` into `out`, or false when any of it fails.
bool ConvertWhole(iconv_t cd, std::string_view in, std::string* out) {
  return IconvRun(cd, in, out, false);
}

// `euc` in UTF-8 when it converts and converts back to exactly itself.
bool EucRoundTrip(std::string_view euc, std::string* utf8) {
  std::string back;
  return ConvertWhole(Converters().forward, euc, utf8) &&
         ConvertWhole(Converters().back, *utf8, &back) && back == euc;
}

bool IsEucByte(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

// Length of the EUC-JP character at `pos`: 0 when `s` ends before it is
// whole, 1 for ASCII and for a byte that begins no character.
size_t EucCharLength(std::string_view s, size_t pos, bool* valid) {
  const unsigned char c = Byte(s, pos);
  *valid = true;
  if (c < 0x80) return 1;
  const size_t need = c == 0x8F ? 3 : 2;
  const bool lead = IsEucByte(c) || c == 0x8E || c == 0x8F;
  if (lead && pos + need > s.size()) {
    // Cut by the end, as far as the bytes there go.
    bool fits = true;
    for (size_t i = pos + 1; i < s.size(); ++i) fits = fits && IsEucByte(Byte(s, i));
    if (fits) return 0;
  }
  if (lead && pos + need <= s.size()) {
    const unsigned char second = Byte(s, pos + 1);
    if (c == 0x8E && second >= 0xA1 && second <= 0xDF) return 2;
    if (IsEucByte(c) && IsEucByte(second)) return 2;
    if (c == 0x8F && IsEucByte(second) && IsEucByte(Byte(s, pos + 2))) return 3;
  }
  *valid = false;
  return 1;
}

void AppendEucByte(unsigned char c, std::string* out) {
  AppendUtf8(kEucByteBase + (c - 0x80), out);
}

// Characters with no Unicode form, each one code point from kEucCharBase:
// the pairs, then the supplementary characters, then the half-width kana.
constexpr char32_t kPairs = 94 * 94;
constexpr char32_t kEucCharCount = 2 * kPairs + 63;

char32_t EucCharIndex(std::string_view c) {
  auto row_cell = [&](size_t at) {
    return static_cast<char32_t>((Byte(c, at) - 0xA1) * 94 + (Byte(c, at + 1) - 0xA1));
  };
  if (Byte(c, 0) == 0x8F) return kPairs + row_cell(1);
  if (Byte(c, 0) == 0x8E) return 2 * kPairs + (Byte(c, 1) - 0xA1);
  return row_cell(0);
}

void AppendEucCharBytes(char32_t index, std::string* out) {
  auto pair = [&](char32_t row_cell) {
    out->push_back(static_cast<char>(0xA1 + row_cell / 94));
    out->push_back(static_cast<char>(0xA1 + row_cell % 94));
  };
  if (index >= 2 * kPairs) {
    out->push_back('\x8E');
    out->push_back(static_cast<char>(0xA1 + (index - 2 * kPairs)));
  } else if (index >= kPairs) {
    out->push_back('\x8F');
    pair(index - kPairs);
  } else {
    pair(index);
  }
}

// Appends the UTF-8 form of a run of whole EUC-JP characters; a character
// that does not round-trip goes byte by byte to its stand-in code points.
void DecodeEucRun(std::string_view run, std::string* out) {
  if (run.empty()) return;
  std::string utf8;
  if (EucRoundTrip(run, &utf8)) {
    *out += utf8;
    return;
  }
  bool valid = true;
  for (size_t i = 0; i < run.size();) {
    const size_t n = EucCharLength(run, i, &valid);
    const std::string_view c = run.substr(i, n);
    if (Byte(c, 0) < 0x80) {
      *out += c;
    } else if (EucRoundTrip(c, &utf8)) {
      *out += utf8;
    } else {
      AppendUtf8(kEucCharBase + EucCharIndex(c), out);
    }
    i += n;
  }
}

// Decodes `s`; returns how many bytes were taken (a character cut by the
// end is left unless `last`).
size_t DecodeEuc(std::string_view s, bool last, std::string* out) {
  size_t run_start = 0;
  size_t i = 0;
  bool valid = true;
  while (i < s.size()) {
    size_t n = EucCharLength(s, i, &valid);
    if (n == 0) {
      if (!last) break;
      valid = false;
      n = 1;
    }
    if (!valid) {
      DecodeEucRun(s.substr(run_start, i - run_start), out);
      AppendEucByte(Byte(s, i), out);
      run_start = i + n;
    }
    i += n;
  }
  DecodeEucRun(s.substr(run_start, i - run_start), out);
  return i;
}

// Decodes UTF-16 units; returns how many bytes were taken.
size_t DecodeUtf16(std::string_view s, bool big_endian, bool last, std::string* out) {
  auto unit = [&](size_t i) -> char32_t {
    return big_endian ? (Byte(s, i) << 8) | Byte(s, i + 1) : (Byte(s, i + 1) << 8) | Byte(s, i);
  };
  size_t i = 0;
  for (; i + 2 <= s.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 4 > s.size() && !last) break;
      if (i + 4 <= s.size()) {
        const char32_t low = unit(i + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
          i += 2;
          continue;
        }
      }
      AppendUtf8(0xFFFD, out);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(0xFFFD, out);
    } else {
      AppendUtf8(u, out);
    }
  }
  if (last && i < s.size()) {  // an odd byte at the end
    AppendUtf8(0xFFFD, out);
    i = s.size();
  }
  return i;
}

}  // namespace

void FileTextDecoder::Decode(std::string_view raw, bool last, std::string* out) {
  std::string joined;
  if (!held_.empty()) {
    joined = held_ + std::string(raw);
    raw = joined;
  }
  if (!started_) {
    // A byte-order mark cut by the end of the piece waits for its second byte.
    if (raw.size() < 2 && !last) {
      held_ = std::string(raw);
      return;
    }
    started_ = true;
    raw.remove_prefix(ByteOrderMarkLength(encoding_, raw));
  }
  size_t taken = raw.size();
  switch (encoding_) {
    case FileEncoding::kEucJp: taken = DecodeEuc(raw, last, out); break;
    case FileEncoding::kUtf16Le: taken = DecodeUtf16(raw, false, last, out); break;
    case FileEncoding::kUtf16Be: taken = DecodeUtf16(raw, true, last, out); break;
    case FileEncoding::kShiftJis:
    case FileEncoding::kUtf8: *out += raw; break;
  }
  held_ = std::string(raw.substr(taken));
}

size_t EucJpCharLength(std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  bool valid = true;
  return std::max<size_t>(1, EucCharLength(s, pos, &valid));
}

std::string FileTextToUtf8(FileEncoding encoding, std::string_view raw) {
  std::string out;
  out.reserve(raw.size() + raw.size() / 2);
  FileTextDecoder(encoding).Decode(raw, true, &out);
  return out;
}

std::string Utf8ToEucJp(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::string converted;
  // Runs between stand-ins of bytes convert at once; a run that fails goes
  // character by character.
  auto flush = [&](std::string_view run) {
    if (run.empty()) return;
    if (ConvertWhole(Converters().back, run, &converted)) {
      out += converted;
      return;
    }
    for (size_t i = 0; i < run.size();) {
      const size_t n = std::max<size_t>(1, Utf8SequenceLength(run, i));
      const std::string_view c = run.substr(i, n);
      if (Utf8SequenceLength(c, 0) == 0 || Byte(c, 0) < 0x80) {
        out += c;  // a stray byte stays as it is
      } else if (ConvertWhole(Converters().back, c, &converted)) {
        out += converted;
      } else {
        AppendEscape(Utf8CodePointAt(c, 0), &out);
      }
      i += n;
    }
  };
  size_t run_start = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::max<size_t>(1, Utf8SequenceLength(utf8, i));
    if (n == 4) {
      const char32_t cp = Utf8CodePointAt(utf8, i);
      const bool byte = cp >= kEucByteBase;
      const bool character = cp >= kEucCharBase && cp < kEucCharBase + kEucCharCount;
      if (byte || character) {
        flush(utf8.substr(run_start, i - run_start));
        if (byte) {
          out.push_back(static_cast<char>(0x80 + (cp - kEucByteBase)));
        } else {
          AppendEucCharBytes(cp - kEucCharBase, &out);
        }
        run_start = i + n;
      }
    }
    i += n;
  }
  flush(utf8.substr(run_start));
  return out;
}

}  // namespace hx
