// Well-formed UTF-8 runs: 32 bytes at a time where every character is ASCII
// or of two or three bytes with a lead that takes any continuation byte (the
// characters of nearly all text); character by character elsewhere.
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

constexpr size_t kChunk = 32;

// One bit per byte of a chunk.
struct ChunkBits {
  uint32_t ascii;
  uint32_t continuation;  // 80-BF
  uint32_t lead2;         // C2-DF
  uint32_t lead3;         // E1-EC, EE-EF
};

#if defined(__x86_64__)
__attribute__((target("avx2"))) uint32_t BitsAvx2(__m256i v) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(v));
}

// Byte classes from the high half of each byte, looked up 32 at a time: 1
// a continuation byte, 2 a lead of two bytes, 4 of three; 0x10 marks the
// leads C0-CF and 0x20 E0-EF, of which the low half tells the few (C0, C1,
// E0, ED) that take only some continuation bytes or none.
__attribute__((target("avx2"))) ChunkBits ClassifyAvx2(const char* p) {
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i halves = _mm256_set1_epi8(0x0F);
  const __m256i by_high = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0x12, 2, 0x24, 0,  //
                                           0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0x12, 2, 0x24, 0);
  const __m256i by_low =
      _mm256_setr_epi8(0x30, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0,  //
                       0x30, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0);
  const __m256i high =
      _mm256_shuffle_epi8(by_high, _mm256_and_si256(_mm256_srli_epi16(b, 4), halves));
  const __m256i special =
      _mm256_and_si256(high, _mm256_shuffle_epi8(by_low, _mm256_and_si256(b, halves)));
  // A chunk with one of the few is walked character by character.
  if (!_mm256_testz_si256(special, special)) return {0, 0, 0, 0};
  // Shifted left by 7 - k, bit k of each byte is its top bit.
  return {~BitsAvx2(b), BitsAvx2(_mm256_slli_epi16(high, 7)), BitsAvx2(_mm256_slli_epi16(high, 6)),
          BitsAvx2(_mm256_slli_epi16(high, 5))};
}

uint32_t BitsSse2(__m128i v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); }

uint32_t MaskedIsSse2(__m128i b, char mask, char value) {
  return BitsSse2(_mm_cmpeq_epi8(_mm_and_si128(b, _mm_set1_epi8(mask)), _mm_set1_epi8(value)));
}

ChunkBits HalfSse2(const char* p) {
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const uint32_t e0_or_ed = BitsSse2(_mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\xE0')),
                                                  _mm_cmpeq_epi8(b, _mm_set1_epi8('\xED'))));
  return {~BitsSse2(b) & 0xFFFF, MaskedIsSse2(b, '\xC0', '\x80'),
          MaskedIsSse2(b, '\xE0', '\xC0') & ~MaskedIsSse2(b, '\xFE', '\xC0'),
          MaskedIsSse2(b, '\xF0', '\xE0') & ~e0_or_ed};
}

ChunkBits ClassifySse2(const char* p) {
  const ChunkBits low = HalfSse2(p), high = HalfSse2(p + 16);
  return {low.ascii | high.ascii << 16, low.continuation | high.continuation << 16,
          low.lead2 | high.lead2 << 16, low.lead3 | high.lead3 << 16};
}
#endif

// A walk over whole chunks that hold only such characters, each
// continuation byte where its lead announces it, and the last bytes as a
// chunk filled up with blanks.
class ChunkWalk {
 public:
  explicit ChunkWalk(std::string_view s) : s_(s) {}
  // The chunk at `i` (below the size of the text).
  const char* Chunk(size_t i) {
    if (s_.size() - i >= kChunk) return s_.data() + i;
    std::memset(last_, ' ', kChunk);
    std::memcpy(last_, s_.data() + i, s_.size() - i);
    return last_;
  }
  // True, with `*i` past the chunk, when its bytes `c` are taken.
  bool Take(const ChunkBits& c, size_t* i) {
    const uint64_t announced = static_cast<uint64_t>(c.lead3) << 1 |
                               static_cast<uint64_t>(c.lead3) << 2 |
                               static_cast<uint64_t>(c.lead2) << 1 | carried_;
    if ((c.ascii | c.continuation | c.lead2 | c.lead3) != 0xFFFFFFFFu ||
        c.continuation != static_cast<uint32_t>(announced))
      return false;
    carried_ = announced >> 32;
    *i = std::min(s_.size(), *i + kChunk);
    return true;
  }
  // Where the walk stopped at `i`: the size of the text, or the start of
  // the character in which the chunk not taken begins.
  size_t End(size_t i) const {
    if (i < s_.size() && carried_ != 0) {
      do --i;
      while (IsUtf8Continuation(static_cast<unsigned char>(s_[i])));
    }
    return i;
  }

 private:
  std::string_view s_;
  uint64_t carried_ = 0;  // continuation bytes the last chunk's leads announce in the next
  char last_[kChunk];
};

// The end of a ChunkWalk from `i`, each with its vectors inline.
using PlainChunksEnd = size_t (*)(std::string_view s, size_t i);

#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t PlainChunksEndAvx2(std::string_view s, size_t i) {
  ChunkWalk walk(s);
  while (i < s.size() && walk.Take(ClassifyAvx2(walk.Chunk(i)), &i)) continue;
  return walk.End(i);
}

size_t PlainChunksEndSse2(std::string_view s, size_t i) {
  ChunkWalk walk(s);
  while (i < s.size() && walk.Take(ClassifySse2(walk.Chunk(i)), &i)) continue;
  return walk.End(i);
}
#endif

PlainChunksEnd ChosenChunks() {
  switch (CurrentScanVectors()) {
#if defined(__x86_64__)
    case ScanVectors::kAvx2: return PlainChunksEndAvx2;
    case ScanVectors::kSse2: return PlainChunksEndSse2;
#endif
    default: return nullptr;
  }
}

}  // namespace

size_t Utf8WellFormedRunEnd(std::string_view s, size_t from) {
  const PlainChunksEnd chunks = ChosenChunks();
  size_t i = from;
  while (i < s.size()) {
    size_t checked_to = s.size();
    // A text shorter than a chunk is walked at once: a chunk would be made
    // of it first.
    if (chunks != nullptr && s.size() - i >= kChunk) {
      i = chunks(s, i);
      // The chunk that stopped the run is walked character by character.
      checked_to = std::min(s.size(), i + kChunk);
    }
    while (i < checked_to) {
      const size_t length = Utf8SequenceLength(s, i);
      if (length == 0) return i;
      i += length;
    }
  }
  return i;
}

}  // namespace hx
