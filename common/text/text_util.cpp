// ASCII case folding, blind comparisons and C-style integer reading.
#include "text_util.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "scan_vectors.h"
#include "sjis.h"

namespace hx {
namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for any other byte, so a caller can tell a
// bad digit from the digit 0.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  return text;
}

// Formats twice: the first pass writes nothing and returns the length, the second fills a string
// of that size. The caller still owns `args` and must end it; its position is used up by the
// second pass.
std::string FormatTextV(const char* format, va_list args) {
  // A va_list may be walked once only, so the measuring pass takes a copy and leaves `args` fresh
  // for the writing pass.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A negative length is a formatting error and zero is empty text; both come back as an empty
  // string.
  if (length <= 0) return "";
  // One byte more than the text, because vsnprintf counts its closing NUL in the size it is given;
  // the resize below drops that byte again.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldUpper(c);
  return out;
}

std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldLower(c);
  return out;
}

bool StartsWithFold(std::string_view s, std::string_view prefix) {
  // The size test comes first, so a prefix longer than `s` fails. An empty prefix matches any
  // text.
  return s.size() >= prefix.size() && EqualsFold(s.substr(0, prefix.size()), prefix);
}

bool EqualsFold(std::string_view a, std::string_view b) {
  // Equal sizes are also what lets the loop index `b` by the range of `a`.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldUpper(a[i]) != FoldUpper(b[i])) return false;
  return true;
}

// Returns a view into `line`, which must outlive it. A line of blanks alone gives an empty view,
// and a "\r" after other text stays. The unsigned cast in the loop matters: where char is signed,
// bytes from 0x80 up would compare as negative and be skipped as blanks.
std::string_view ConfigLineStart(std::string_view line) {
  line = line.substr(0, line.find('\n'));
  size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= 0x20) ++start;
  return line.substr(start);
}

std::optional<std::string_view> AngleBracketText(std::string_view s) {
  const size_t open = s.find('<');
  if (open == std::string_view::npos) return std::nullopt;
  // The search starts after the "<", so an earlier ">" is passed over: "a>b<c>" has open 3 and
  // close 5, which gives the one byte "c". "<>" gives an empty view, not nullopt.
  const size_t close = s.find('>', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return s.substr(open + 1, close - open - 1);
}

// The fields are views into `text` and hold only as long as its bytes do. With a comma as
// separator, ",a,,b," gives "a" and "b".
std::vector<std::string_view> SplitFields(std::string_view text, bool (*is_separator)(char)) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_separator(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !is_separator(text[i])) ++i;
    // After trailing separators `start` is already the end of the text, and this test keeps an
    // empty field from being added.
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

namespace {

// Sums `counts(byte)` (0 or 1) over the bytes in runs of 255, with an 8-bit
// sum per byte lane that the compiler turns into vector compares and adds.
template <typename Counts>
size_t CountInLanes(const char* p, size_t n, Counts counts) {
  size_t total = 0;
  while (n > 0) {
    // A run of 255 * 32 = 8160 bytes adds to each lane at most 255 times, the most an unsigned
    // char holds; a longer run could wrap a lane and lose 256 from the count.
    size_t run = n < 255 * 32 ? n : 255 * 32;
    unsigned char lanes[32] = {};
    size_t i = 0;
    for (; i + 32 <= run; i += 32)
      for (size_t k = 0; k < 32; ++k) lanes[k] += counts(p[i + k]);
    for (unsigned char lane : lanes) total += lane;
    // Bytes short of a full row of 32 occur in the last run alone, since 8160 is a multiple of 32.
    for (; i < run; ++i) total += counts(p[i]);
    p += run;
    n -= run;
  }
  return total;
}

size_t CountLineFeedsInLanes(const char* p, size_t n) {
  return CountInLanes(p, n, [](char c) -> unsigned char { return c == '\n'; });
}

#if defined(__x86_64__)
// 128 bytes a step into byte lanes (a compare leaves -1 in the lane of
// each line feed), summed before a lane can overflow; then 32 bytes a
// compare and a bit count, the last of them from a load that ends with the
// text. Little set-up: the stretches between hits are short.
__attribute__((target("avx2,popcnt"))) size_t CountLineFeedsAvx2(const char* p, size_t n) {
  const __m256i line_feed = _mm256_set1_epi8('\n');
  // The lambda is a function of its own, so it needs the target attribute again to use AVX2
  // intrinsics.
  auto feeds = [&](size_t at) __attribute__((target("avx2"))) {
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at)),
                             line_feed);
  };
  size_t total = 0, i = 0;
  // Each step adds at most 4 to a lane: 63 steps stay below 256.
  constexpr size_t kStep = 128, kStepsPerSum = 63;
  while (i + kStep <= n) {
    __m256i lanes = _mm256_setzero_si256();
    for (size_t steps = 0; steps < kStepsPerSum && i + kStep <= n; ++steps, i += kStep) {
      const __m256i two = _mm256_add_epi8(feeds(i), feeds(i + 32));
      // Subtracting the -1 of each match raises the lane by one.
      lanes = _mm256_sub_epi8(lanes,
                              _mm256_add_epi8(two, _mm256_add_epi8(feeds(i + 64), feeds(i + 96))));
    }
    // The sum of absolute differences from zero adds each group of eight byte lanes into a 64-bit
    // lane, leaving four partial sums to extract.
    const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
    total += static_cast<size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                 _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
  }
  for (; i + 32 <= n; i += 32)
    total +=
        static_cast<size_t>(_mm_popcnt_u32(static_cast<unsigned>(_mm256_movemask_epi8(feeds(i)))));
  if (i < n && n >= 32) {
    // The bytes from i on are the last n - i of the load that ends the text.
    const unsigned seen = static_cast<unsigned>(_mm256_movemask_epi8(feeds(n - 32)));
    // The shift drops the bytes the loop above has already counted. With n = 100, i stops at 96
    // and the load covers bytes 68 to 99; shifting by 28 leaves the bits of the last four.
    return total + static_cast<size_t>(_mm_popcnt_u32(seen >> (32 - (n - i))));
  }
  // Bytes are still left here only when the whole text is shorter than 32 bytes, too short for the
  // overlapping load.
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  for (uint64_t word; i + 8 <= n; i += 8) {
    std::memcpy(&word, p + i, 8);
    // A byte of `x` is zero exactly where the word held "\n"; the high bit
    // comes out set for those bytes alone.
    const uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Aull;
    // Adding 0x7F to the low seven bits sets the high bit unless they are zero, and cannot carry
    // into the next byte. Or-ing in `x` rules out 0x80, which is what a 0x8A byte becomes, so one
    // bit is left for each line feed.
    total += static_cast<size_t>(_mm_popcnt_u64(~(((x & kLow7) + kLow7) | x | kLow7)));
  }
  for (; i < n; ++i) total += p[i] == '\n';
  return total;
}

// A compare leaves -1 in the lane of each high byte; the lanes of two sums
// take 252 blocks before they are added up, four blocks a step.
__attribute__((target("avx2"))) inline __m256i HighLanes(const char* at) {
  // The compare is signed, so zero is greater than exactly the bytes 0x80 to 0xFF.
  return _mm256_cmpgt_epi8(_mm256_setzero_si256(),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
}

__attribute__((target("avx2"))) size_t CountHighBytesAvx2(const char* p, size_t n) {
  const __m256i zero = _mm256_setzero_si256();
  size_t total = 0, blocks = n / 32;
  const char* at = p;
  while (blocks > 0) {
    // Even if one sum took all 252 blocks, its lanes would stay within 255. As 252 is a multiple
    // of four, only the last run leaves blocks for the single-block loop.
    const size_t run = std::min<size_t>(blocks, 252);
    blocks -= run;
    __m256i even = zero, odd = zero;
    size_t k = 0;
    for (; k + 4 <= run; k += 4, at += 128) {
      even = _mm256_sub_epi8(even, HighLanes(at));
      odd = _mm256_sub_epi8(odd, HighLanes(at + 32));
      even = _mm256_sub_epi8(even, HighLanes(at + 64));
      odd = _mm256_sub_epi8(odd, HighLanes(at + 96));
    }
    for (; k < run; ++k, at += 32) even = _mm256_sub_epi8(even, HighLanes(at));
    const __m256i sums = _mm256_add_epi64(_mm256_sad_epu8(even, zero), _mm256_sad_epu8(odd, zero));
    total += static_cast<size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                 _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
  }
  for (; at < p + n; ++at) total += static_cast<unsigned char>(*at) >> 7;
  return total;
}
#endif

size_t CountHighBytesInLanes(const char* p, size_t n) {
  return CountInLanes(p, n,
                      [](char c) -> unsigned char { return static_cast<unsigned char>(c) >> 7; });
}

}  // namespace

size_t CountHighBytes(const char* p, size_t n) {
#if defined(__x86_64__)
  // The AVX2 version runs only when this check selects it; the lane version gives the same count
  // on other processors.
  if (CurrentScanVectors() == ScanVectors::kAvx2) return CountHighBytesAvx2(p, n);
#endif
  return CountHighBytesInLanes(p, n);
}

size_t CountLineFeeds(const char* p, size_t n) {
#if defined(__x86_64__)
  if (CurrentScanVectors() == ScanVectors::kAvx2) return CountLineFeedsAvx2(p, n);
#endif
  return CountLineFeedsInLanes(p, n);
}

bool IsAsciiText(std::string_view s) { return AsciiRunEnd(s, 0) == s.size(); }

size_t AsciiRunEnd(std::string_view s, size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  for (uint64_t word; from + 8 <= s.size(); from += 8) {
    // memcpy reads the word at any alignment. The loop stops at a word with a high bit without
    // moving `from`, and the byte loop below then finds the exact position, or finishes a tail
    // shorter than eight bytes.
    std::memcpy(&word, s.data() + from, 8);
    if (word & kHighBits) break;
  }
  while (from < s.size() && static_cast<unsigned char>(s[from]) < 0x80) ++from;
  return from;
}

std::string HexByte(unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[c >> 4], kDigits[c & 0x0F]};
}

int HexByteAt(std::string_view s, size_t pos) {
  if (pos + 1 >= s.size()) return -1;
  const int high = HexDigitValue(s[pos]), low = HexDigitValue(s[pos + 1]);
  // The digits are tested before they are combined, so -1 never enters the sum: "3c" gives 3 * 16
  // + 12 = 60.
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

long ParseCInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  // One sign at most is taken, so "-+5" has no digits after its sign and gives 0.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    int digit = s[i] - '0';
    if (negative) {
      // Negative numbers are built downwards, so LONG_MIN is reached without overflow. The limit
      // is tested before multiplying: with a 64-bit long, -922337203685477580 followed by 8 gives
      // LONG_MIN exactly, while a 9 saturates. Once saturated, the value stays there through
      // further digits.
      value = value < (LONG_MIN + digit) / 10 ? LONG_MIN : value * 10 - digit;
    } else {
      value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
  }
  return value;
}

// Returns a copy, unlike ConfigLineStart. A word that starts with a blank gives an empty string.
std::string CutAtBlank(std::string_view word) {
  size_t end = 0;
  while (end < word.size() && static_cast<unsigned char>(word[end]) > 0x20) ++end;
  return std::string(word.substr(0, end));
}

std::string FitCapacity(std::string_view s, size_t capacity) {
  // Without this test, capacity - 1 would wrap round to the largest size_t.
  if (capacity == 0) return std::string();
  return std::string(s.substr(0, SjisCutPoint(s, capacity - 1)));
}

}  // namespace hx
