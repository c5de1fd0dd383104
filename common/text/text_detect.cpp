// Which encoding a file's bytes are in: the evidence of a bounded head,
// taken 32 bytes at a compare and only as far as it can change the answer.
#include "text_detect.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "scan_vectors.h"
#include "text.h"
#include "text_util.h"
#include "utf8_runs.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace hx {
namespace {

// The rule (see DetectFileEncoding) weighs these counts over the head:
// UTF-8 three- and four-byte sequences, two-byte ones and the high bytes
// that lie in none; EUC-JP characters, those of its kana rows and the high
// bytes that begin none. A sequence cut by the end of the head counts for
// nothing. Each count is taken only as far as it can still change the
// decision: every sequence or character takes two high bytes at least, so
// once the bad bytes outnumber what the high bytes still to come could add
// to the good ones, the encoding is out.

constexpr size_t kBlock = 32;
// Bytes past a block that its masks look at: the rest of a four-byte sequence.
constexpr size_t kLookahead = 3;
// Blocks taken between two looks at whether the decision is made.
constexpr size_t kChunkBlocks = 4;
constexpr size_t kChunk = kBlock * kChunkBlocks;

// What the bytes of one block are, bit k for its byte k.
struct BlockMasks {
  uint32_t high;       // 80-FF
  uint32_t starts2;    // a well-formed two-byte UTF-8 sequence begins here
  uint32_t starts3;    // a well-formed three-byte one
  uint32_t starts4;    // a well-formed four-byte one
  uint32_t never_euc;  // a byte that no EUC-JP character holds: 80-8D, 90-A0, FF
};

constexpr bool IsEucByte(unsigned c) { return c >= 0xA1 && c <= 0xFE; }
constexpr bool IsNeverEuc(unsigned c) {
  return c >= 0x80 && !IsEucByte(c) && c != 0x8E && c != 0x8F;
}

// Utf8LeadRuleOf and IsNeverEuc of every byte, as a table.
struct ByteFacts {
  uint8_t length, second_min, second_max;
  bool never_euc;
};
struct ByteFactsTable {
  ByteFacts entry[256];
  constexpr ByteFactsTable() : entry() {
    for (unsigned c = 0; c < 256; ++c) {
      const Utf8LeadRule rule = Utf8LeadRuleOf(static_cast<unsigned char>(c));
      entry[c] = {static_cast<uint8_t>(rule.length), rule.second_min, rule.second_max,
                  IsNeverEuc(c)};
    }
  }
};
constexpr ByteFactsTable kByteFacts;

// The masks of the block at `p`, which holds kLookahead bytes more.
inline BlockMasks BlockMasksPlain(const unsigned char* p) {
  BlockMasks m{};
  for (unsigned k = 0; k < kBlock; ++k) {
    const unsigned char c = p[k];
    if (c < 0x80) continue;
    const uint32_t bit = uint32_t{1} << k;
    m.high |= bit;
    const ByteFacts f = kByteFacts.entry[c];
    if (f.never_euc) m.never_euc |= bit;
    if (f.length == 0 || p[k + 1] < f.second_min || p[k + 1] > f.second_max) continue;
    if (f.length == 2) {
      m.starts2 |= bit;
    } else if (IsUtf8Continuation(p[k + 2])) {
      if (f.length == 3) m.starts3 |= bit;
      if (f.length == 4 && IsUtf8Continuation(p[k + 3])) m.starts4 |= bit;
    }
  }
  return m;
}

#if defined(__x86_64__)
// Compares of bytes taken as signed: 80-FF are -128..-1, in their order.
#define HX_BYTES(v) _mm256_set1_epi8(static_cast<char>(v))
#define HX_ABOVE(x, v) _mm256_cmpgt_epi8(x, HX_BYTES(v))
#define HX_BELOW(x, v) _mm256_cmpgt_epi8(HX_BYTES(v), x)
#define HX_MASK(x) static_cast<uint32_t>(_mm256_movemask_epi8(x))

// BlockMasksPlain, 32 bytes at a compare.
__attribute__((target("avx2"), always_inline)) inline BlockMasks BlockMasksAvx2(
    const unsigned char* p) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  BlockMasks m{};
  m.high = HX_MASK(x);
  if (m.high != 0) {
    const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i x2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
    const __m256i x3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 3));
    // Continuation bytes 80-BF are the signed bytes below C0; ASCII is above.
    const __m256i cont1 = HX_BELOW(x1, 0xC0), cont2 = HX_BELOW(x2, 0xC0);
    const __m256i cont3 = HX_BELOW(x3, 0xC0);
    // E0 and F0 need a high second byte, ED and F4 a low one.
    const __m256i below_a0 = HX_BELOW(x1, 0xA0), below_90 = HX_BELOW(x1, 0x90);
    const __m256i narrowed = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(x, HX_BYTES(0xE0)), below_a0),
                        _mm256_andnot_si256(below_a0, _mm256_cmpeq_epi8(x, HX_BYTES(0xED)))),
        _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(x, HX_BYTES(0xF0)), below_90),
                        _mm256_andnot_si256(below_90, _mm256_cmpeq_epi8(x, HX_BYTES(0xF4)))));
    const __m256i second = _mm256_andnot_si256(narrowed, cont1);
    const __m256i lead2 = _mm256_and_si256(HX_ABOVE(x, 0xC1), HX_BELOW(x, 0xE0));
    const __m256i lead3 = _mm256_and_si256(HX_ABOVE(x, 0xDF), HX_BELOW(x, 0xF0));
    const __m256i lead4 = _mm256_and_si256(HX_ABOVE(x, 0xEF), HX_BELOW(x, 0xF5));
    const __m256i third = _mm256_and_si256(second, cont2);
    m.starts2 = HX_MASK(_mm256_and_si256(lead2, cont1));
    m.starts3 = HX_MASK(_mm256_and_si256(lead3, third));
    m.starts4 = HX_MASK(_mm256_and_si256(_mm256_and_si256(lead4, third), cont3));
    const __m256i euc =
        _mm256_or_si256(_mm256_and_si256(HX_ABOVE(x, 0xA0), HX_BELOW(x, 0xFF)),
                        _mm256_cmpeq_epi8(_mm256_and_si256(x, HX_BYTES(0xFE)), HX_BYTES(0x8E)));
    m.never_euc = m.high & ~HX_MASK(euc);
  }
  return m;
}

#undef HX_MASK
#undef HX_BELOW
#undef HX_ABOVE
#undef HX_BYTES
#endif

// The counts of the blocks taken so far. Sequences do not overlap, so the
// bytes they hold are two for each two-byte sequence, three or four for
// each long one; the high bytes held by none are invalid.
struct BlockTally {
  size_t high = 0, starts2 = 0, long_starts = 0, starts4 = 0, never_euc = 0;
};

[[gnu::always_inline]] inline void AddBlock(const BlockMasks& m, BlockTally* t) {
  if (m.high == 0) return;
  t->high += static_cast<size_t>(std::popcount(m.high));
  t->starts2 += static_cast<size_t>(std::popcount(m.starts2));
  t->long_starts += static_cast<size_t>(std::popcount(m.starts3 | m.starts4));
  t->starts4 += static_cast<size_t>(std::popcount(m.starts4));
  t->never_euc += static_cast<size_t>(std::popcount(m.never_euc));
}

// Adds `blocks` blocks from `p`, which holds kLookahead bytes more.
void AddBlocksPlain(const unsigned char* p, size_t blocks, BlockTally* t) {
  for (size_t b = 0; b < blocks; ++b) AddBlock(BlockMasksPlain(p + b * kBlock), t);
}
#if defined(__x86_64__)
__attribute__((target("avx2,popcnt"))) void AddBlocksAvx2(const unsigned char* p, size_t blocks,
                                                          BlockTally* t) {
  for (size_t b = 0; b < blocks; ++b) AddBlock(BlockMasksAvx2(p + b * kBlock), t);
}
#endif

// Whether `invalid` bad bytes outweigh `good` ones (with the rule's weight)
// even if the `left` high bytes still to come all joined good characters,
// two bytes each.
bool OutvotedForGood(size_t invalid, size_t weight, size_t good, size_t left) {
  return invalid * weight > good + left / 2;
}

struct BlockVerdict {
  size_t utf8_long, utf8_short, utf8_invalid;
  bool utf8_out;  // the invalid bytes outweigh whatever good sequences may follow
  bool euc_out;   // so do the bytes that no EUC-JP character holds
};

// The UTF-8 counts of the head as far as they can change the decision,
// and whether EUC-JP is out as well (when it is not, all of the head has
// been taken). `counted_end` is where a sequence cut by the end of the
// head begins, or the head's size.
BlockVerdict WeighBlocks(std::string_view head, size_t counted_end, size_t high_bytes) {
  auto add_blocks = AddBlocksPlain;
#if defined(__x86_64__)
  if (CurrentScanVectors() == ScanVectors::kAvx2) add_blocks = AddBlocksAvx2;
#endif
  const auto* p = reinterpret_cast<const unsigned char*>(head.data());
  const size_t n = head.size();
  // The bytes of a cut sequence are high and held by no sequence, but count
  // for nothing; nor does a last byte that no EUC-JP character holds.
  const size_t uncounted = n - counted_end;
  const size_t last_never_euc = n > 0 && IsNeverEuc(p[n - 1]) ? 1 : 0;
  BlockTally t;
  BlockVerdict v{};
  alignas(32) unsigned char last[kChunk + kBlock];
  for (size_t chunk = 0; chunk < n; chunk += kChunk) {
    if (chunk + kChunk + kLookahead <= n) {
      add_blocks(p + chunk, kChunkBlocks, &t);
    } else {
      // The end of the head, followed by zeros, which begin nothing.
      std::memset(last, 0, sizeof last);
      std::memcpy(last, p + chunk, std::min(n - chunk, kChunk + kLookahead));
      add_blocks(last, std::min(kChunkBlocks, (n - chunk + kBlock - 1) / kBlock), &t);
    }
    // A sequence begun in this chunk may hold bytes of the next, so the
    // invalid bytes so far are at least these; at the end they are exact.
    const size_t held = 2 * t.starts2 + 3 * t.long_starts + t.starts4 + uncounted;
    const size_t invalid = t.high > held ? t.high - held : 0;
    const size_t good = t.starts2 + t.long_starts;
    const size_t never_euc = t.never_euc > last_never_euc ? t.never_euc - last_never_euc : 0;
    // The high bytes still to come may at best all join good sequences
    // (two bytes each) or EUC-JP characters; a byte that no character
    // holds is invalid wherever it stands.
    const size_t high_left = high_bytes - t.high;
    v = {t.long_starts, t.starts2, invalid, OutvotedForGood(invalid, 4, good, high_left),
         OutvotedForGood(never_euc, 16, 0, high_bytes - never_euc)};
    if (v.utf8_out && v.euc_out) break;
  }
  return v;
}

struct EucEvidence {
  size_t chars = 0;    // double-byte, kana and supplementary characters
  size_t kana = 0;     // punctuation, hiragana and katakana (rows 1, 4, 5)
  size_t invalid = 0;  // high bytes that begin none
};

// Counts the EUC-JP characters of the head: a pair of bytes A1-FE (JIS X
// 0208), 8E and a half-width kana byte A1-DF, 8F and a pair (JIS X 0212).
EucEvidence CountEucJp(std::string_view head, size_t high_bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(head.data());
  const size_t n = head.size();
  EucEvidence e;
  size_t high_left = high_bytes;
  for (size_t i = AsciiRunEnd(head, 0); i < n; i = AsciiRunEnd(head, i)) {
    const unsigned char c = p[i];
    if (i + 1 == n) break;  // a lead byte cut by the end of the head
    const unsigned char next = p[i + 1];
    // Each character's bytes are all high ones; a character cut by the end
    // of the head takes no more bytes than the head has.
    if (IsEucByte(c) && IsEucByte(next)) {
      ++e.chars;
      if (c == 0xA1 || c == 0xA4 || c == 0xA5) ++e.kana;
      i += 2;
      high_left -= 2;
    } else if (c == 0x8E && next >= 0xA1 && next <= 0xDF) {
      ++e.chars;
      i += 2;
      high_left -= 2;
    } else if (c == 0x8F && IsEucByte(next) && (i + 2 >= n || IsEucByte(p[i + 2]))) {
      ++e.chars;
      high_left -= std::min<size_t>(3, n - i);
      i += 3;
    } else {
      ++e.invalid;
      ++i;
      --high_left;  // only a high byte begins anything the loop looks at
      if (OutvotedForGood(e.invalid, 16, e.chars, high_left)) break;
    }
  }
  return e;
}

// Where a well-formed sequence cut by the end of `head` begins, or its size.
size_t CountedEnd(std::string_view head) {
  // The bytes of a cut sequence are all high: text mostly ends in ASCII.
  if (head.empty() || static_cast<unsigned char>(head.back()) < 0x80) return head.size();
  for (size_t back = std::min<size_t>(head.size(), 3); back > 0; --back)
    if (Utf8SequenceCutByEnd(head, head.size() - back)) return head.size() - back;
  return head.size();
}

}  // namespace

FileEncoding DetectFileEncoding(std::string_view head) {
  size_t well_formed_end = 0;
  return DetectFileEncoding(head, &well_formed_end);
}

FileEncoding DetectFileEncoding(std::string_view head, size_t* well_formed_end) {
  *well_formed_end = 0;
  head = head.substr(0, kDetectionBytes);
  if (head.starts_with(kUtf8Bom)) return FileEncoding::kUtf8;
  if (head.starts_with(kUtf16LeBom)) return FileEncoding::kUtf16Le;
  if (head.starts_with(kUtf16BeBom)) return FileEncoding::kUtf16Be;
  const size_t counted_end = CountedEnd(head);
  // Well-formed UTF-8 has no invalid byte to weigh: one long sequence
  // decides, and ASCII alone leaves nothing to count.
  if (const std::optional<Utf8Form> form = CheckUtf8Form(head.substr(0, counted_end))) {
    if (form->well_formed) *well_formed_end = counted_end;
    if (form->well_formed && form->any_long) return FileEncoding::kUtf8;
    if (form->well_formed && !form->any_high && counted_end == head.size())
      return FileEncoding::kShiftJis;
  }
  const size_t high_bytes = CountHighBytes(head.data(), head.size());
  if (high_bytes == 0) return FileEncoding::kShiftJis;
  const BlockVerdict v = WeighBlocks(head, counted_end, high_bytes);
  // UTF-8 needs a three- or four-byte sequence: two-byte ones alone are as
  // likely half-width kana pairs. A few broken bytes (a Latin-1 letter in a
  // UTF-8 note) do not outvote many good sequences.
  if (!v.utf8_out && v.utf8_long > 0 && v.utf8_invalid * 4 <= v.utf8_long + v.utf8_short)
    return FileEncoding::kUtf8;
  if (v.euc_out) return FileEncoding::kShiftJis;
  // EUC-JP needs nearly every byte to fit it and kana or punctuation among
  // its characters: Shift-JIS half-width kana also come in pairs A1-DF, but
  // seldom as the lead bytes of EUC-JP's kana rows.
  const EucEvidence e = CountEucJp(head, high_bytes);
  if (e.chars > 0 && e.invalid * 16 <= e.chars && e.kana * 8 >= e.chars)
    return FileEncoding::kEucJp;
  return FileEncoding::kShiftJis;
}

size_t ByteOrderMarkLength(FileEncoding encoding, std::string_view head) {
  switch (encoding) {
    case FileEncoding::kUtf8: return head.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    case FileEncoding::kUtf16Le: return head.starts_with(kUtf16LeBom) ? kUtf16LeBom.size() : 0;
    case FileEncoding::kUtf16Be: return head.starts_with(kUtf16BeBom) ? kUtf16BeBom.size() : 0;
    case FileEncoding::kShiftJis:
    case FileEncoding::kEucJp: return 0;
  }
  return 0;
}

}  // namespace hx
