// Well-formed UTF-8, 32 bytes a block: each byte pair's nibbles looked up in
// three tables (each entry a set of the faults a pair may show), and a check
// that the third and fourth bytes of long sequences continue them; where a
// step shows a fault, character by character from the start of the
// character it may have begun in.
#include "utf8_runs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "scan_vectors.h"
#include "text.h"

namespace hx {
namespace {

#if defined(__x86_64__)
constexpr size_t kBlock = 32;
constexpr size_t kStep = 2 * kBlock;

#define HX_BYTES(v) _mm256_set1_epi8(static_cast<char>(v))

constexpr uint8_t kTooShort = 1 << 0;  // a lead or ASCII byte, then a lead
constexpr uint8_t kTooLong = 1 << 1;   // ASCII, then a continuation
constexpr uint8_t kOverlong3 = 1 << 2;
constexpr uint8_t kTooLarge = 1 << 3;
constexpr uint8_t kSurrogate = 1 << 4;
constexpr uint8_t kOverlong2 = 1 << 5;
constexpr uint8_t kTooLarge1000 = 1 << 6;
constexpr uint8_t kOverlong4 = 1 << 6;
constexpr uint8_t kTwoConts = 1 << 7;  // two continuations (right only inside long ones)
constexpr uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

constexpr uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
constexpr uint8_t kAnyCont = kTooLong | kOverlong2 | kTwoConts;
// The faults a pair may show, by the high nibble of its first byte, the
// low nibble of its first byte, and the high nibble of its second byte.
alignas(16) constexpr uint8_t kFirstHigh[16] = {kTooLong,
                                                kTooLong,
                                                kTooLong,
                                                kTooLong,
                                                kTooLong,
                                                kTooLong,
                                                kTooLong,
                                                kTooLong,
                                                kTwoConts,
                                                kTwoConts,
                                                kTwoConts,
                                                kTwoConts,
                                                kTooShort | kOverlong2,
                                                kTooShort,
                                                kTooShort | kOverlong3 | kSurrogate,
                                                kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
alignas(16) constexpr uint8_t kFirstLow[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                                               kCarry | kOverlong2,
                                               kCarry,
                                               kCarry,
                                               kCarry | kTooLarge,
                                               kLarge,
                                               kLarge,
                                               kLarge,
                                               kLarge,
                                               kLarge,
                                               kLarge,
                                               kLarge,
                                               kLarge,
                                               kLarge | kSurrogate,
                                               kLarge,
                                               kLarge};
alignas(16) constexpr uint8_t kSecondHigh[16] = {kTooShort,
                                                 kTooShort,
                                                 kTooShort,
                                                 kTooShort,
                                                 kTooShort,
                                                 kTooShort,
                                                 kTooShort,
                                                 kTooShort,
                                                 kAnyCont | kOverlong3 | kTooLarge1000 | kOverlong4,
                                                 kAnyCont | kOverlong3 | kTooLarge,
                                                 kAnyCont | kSurrogate | kTooLarge,
                                                 kAnyCont | kSurrogate | kTooLarge,
                                                 kTooShort,
                                                 kTooShort,
                                                 kTooShort,
                                                 kTooShort};
// Above these, the last three bytes of a block begin a sequence it cuts.
alignas(32) constexpr uint8_t kEndsWithin[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,     0xFF,     0xFF,    0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,     0xFF,     0xFF,    0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0 - 1, 0xE0 - 1, 0xC0 - 1};

__attribute__((target("avx2"))) inline __m256i Table16(const uint8_t* table) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

struct Utf8Check {
  __m256i first_high, first_low, second_high, ends_within;  // the tables
  __m256i error, previous, highest;
};

// One block; an ASCII block only ends what the one before left open.
__attribute__((target("avx2"))) inline void CheckUtf8Block(Utf8Check* s, __m256i input) {
  if (_mm256_movemask_epi8(input) == 0) {
    // A sequence that the last bytes before it begin and do not end.
    s->error = _mm256_or_si256(s->error, _mm256_subs_epu8(s->previous, s->ends_within));
    s->previous = input;
    return;
  }
  const __m256i carried = _mm256_permute2x128_si256(s->previous, input, 0x21);
  const __m256i prev1 = _mm256_alignr_epi8(input, carried, 15);
  const __m256i prev2 = _mm256_alignr_epi8(input, carried, 14);
  const __m256i prev3 = _mm256_alignr_epi8(input, carried, 13);
  const __m256i nibble = HX_BYTES(0x0F);
  const __m256i byte1_high =
      _mm256_shuffle_epi8(s->first_high, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble));
  const __m256i byte1_low = _mm256_shuffle_epi8(s->first_low, _mm256_and_si256(prev1, nibble));
  const __m256i byte2_high =
      _mm256_shuffle_epi8(s->second_high, _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble));
  const __m256i faults = _mm256_and_si256(_mm256_and_si256(byte1_high, byte1_low), byte2_high);
  // Bytes two after a lead E0-FF or three after F0-FF must continue it.
  const __m256i must_continue =
      _mm256_and_si256(_mm256_or_si256(_mm256_subs_epu8(prev2, HX_BYTES(0xE0 - 0x80)),
                                       _mm256_subs_epu8(prev3, HX_BYTES(0xF0 - 0x80))),
                       HX_BYTES(0x80));
  s->error = _mm256_or_si256(s->error, _mm256_xor_si256(must_continue, faults));
  s->highest = _mm256_max_epu8(s->highest, input);
  s->previous = input;
}

// One step of two blocks.
__attribute__((target("avx2"))) inline void CheckUtf8Step(Utf8Check* s, const unsigned char* p) {
  CheckUtf8Block(s, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
  CheckUtf8Block(s, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + kBlock)));
}

// Whether a byte lane of `highest` holds `floor` or more.
__attribute__((target("avx2"))) inline bool AnyAtLeast(__m256i highest, __m256i floor) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(highest, floor), highest)) != 0;
}

// The steps over the `n` bytes at `p`, the last one filled up with zeros
// (ASCII, which ends any sequence left open).
struct StepsChecked {
  bool fault;
  size_t fault_step;  // where the step that showed it begins
  bool any_high, any_long;
};

__attribute__((target("avx2"))) StepsChecked CheckUtf8StepsAvx2(const unsigned char* p, size_t n) {
  const __m256i zero = _mm256_setzero_si256();
  Utf8Check s{Table16(kFirstHigh),
              Table16(kFirstLow),
              Table16(kSecondHigh),
              _mm256_load_si256(reinterpret_cast<const __m256i*>(kEndsWithin)),
              zero,
              zero,
              zero};
  size_t i = 0;
  for (; i + kStep <= n; i += kStep) {
    CheckUtf8Step(&s, p + i);
    if (!_mm256_testz_si256(s.error, s.error)) return {true, i, true, false};
  }
  alignas(32) unsigned char last[kStep] = {};
  std::memcpy(last, p + i, n - i);
  CheckUtf8Step(&s, last);
  if (!_mm256_testz_si256(s.error, s.error)) return {true, i, true, false};
  return {false, n, AnyAtLeast(s.highest, HX_BYTES(0x80)), AnyAtLeast(s.highest, HX_BYTES(0xE0))};
}

#undef HX_BYTES
#endif

size_t ByCharacter(std::string_view s, size_t i) {
  while (i < s.size()) {
    const size_t length = Utf8SequenceLength(s, i);
    if (length == 0) break;
    i += length;
  }
  return i;
}

}  // namespace

std::optional<Utf8Form> CheckUtf8Form(std::string_view s) {
#if defined(__x86_64__)
  if (CurrentScanVectors() == ScanVectors::kAvx2) {
    const StepsChecked c =
        CheckUtf8StepsAvx2(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    return Utf8Form{!c.fault, c.any_high, c.any_long};
  }
#endif
  (void)s;
  return std::nullopt;
}

size_t Utf8WellFormedRunEnd(std::string_view s, size_t from) {
  size_t i = from;
#if defined(__x86_64__)
  // A text shorter than a block is walked at once: a step would be made of
  // it first.
  if (CurrentScanVectors() == ScanVectors::kAvx2 && from <= s.size() && s.size() - from >= kBlock) {
    const StepsChecked c = CheckUtf8StepsAvx2(
        reinterpret_cast<const unsigned char*>(s.data()) + from, s.size() - from);
    if (!c.fault) return s.size();
    // The step judges each byte with the one before it, and the bytes
    // before it are well-formed characters but the last, which may go on
    // into the step: the walk starts where that character begins.
    i = from + c.fault_step;
    if (i > from) {
      --i;
      for (int back = 0;
           back < 3 && i > from && IsUtf8Continuation(static_cast<unsigned char>(s[i])); ++back)
        --i;
    }
  }
#endif
  return ByCharacter(s, i);
}

}  // namespace hx
