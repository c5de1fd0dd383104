// Runs of the common UTF-8 characters, walked without the break rules: 32
// bytes at a time with AVX2, else a character at a time.
#include "utf8_cluster_table.h"

#include <algorithm>
#include <cstring>

#include "scan_vectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace hx {
namespace {

// Where a run has got to: the next byte, the columns so far and the last
// character taken, which the run gives back when a mark or a joiner
// follows it (none for a control code).
struct RunState {
  size_t pos;
  long column;
  size_t last_length = 0;
  int last_width = 0;
};

// True when none of the eight bytes at `p` has its high bit set or is a tab.
bool PlainAscii8(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const uint64_t tabs = word ^ (kOnes * '\t');  // a zero byte where a tab was
  return ((word & kHighs) | ((tabs - kOnes) & ~tabs & kHighs)) == 0;
}

// Takes one ASCII byte other than a tab (eight where they and the room
// allow) or one common three-byte character; false when the next is none.
bool TakeOne(const unsigned char* p, size_t size, long limit, RunState* run) {
  const size_t i = run->pos;
  const unsigned char c = p[i];
  if (c < 0x80) {
    if (c == '\t') return false;
    // Each ASCII byte is a column; a control code stands alone.
    const size_t n = i + 8 <= size && run->column + 8 <= limit && PlainAscii8(p + i) ? 8 : 1;
    run->pos += n;
    run->column += static_cast<long>(n);
    // A control code never joins what follows: nothing to give back.
    const bool control = IsAsciiControl(p[run->pos - 1]);
    run->last_length = control ? 0 : 1;
    run->last_width = control ? 0 : 1;
    return true;
  }
  const int width = utf8_table::CommonThreeByteWidth(p + i, size - i);
  if (width == 0) return false;
  run->pos += 3;
  run->column += width;
  run->last_length = 3;
  run->last_width = width;
  return true;
}

#if defined(__x86_64__)

// A byte value in each of the 32 lanes, read from memory where it is used:
// kept in a register, it would be built again on every block.
template <unsigned char kValue>
struct Repeated {
  alignas(32) static constexpr unsigned char kBytes[32] = {
      kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue,
      kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue,
      kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue, kValue};
};

template <unsigned char kValue>
__attribute__((target("avx2"))) inline __m256i Bytes() {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(Repeated<kValue>::kBytes));
}

__attribute__((target("avx2"))) inline uint32_t Bits(__m256i mask) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(mask));
}

// The 32 bytes at `p`, two more after them readable: bit j of `ascii` for a
// printable ASCII byte at j, of `leads` for the first byte of a common
// three-byte character of width 2 (E3-E9 followed by two continuation
// bytes, less the code points CommonWidth leaves out), of `continuations`
// for a continuation byte.
struct BlockBits {
  uint32_t ascii, leads, continuations, line_ends;
};

__attribute__((target("avx2"))) inline BlockBits BitsAvx2(const unsigned char* p) {
  const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
  const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
  // Signed compares: the bytes 80-FF are negative, 80-BF below C0.
  const __m256i ascii =
      _mm256_and_si256(_mm256_cmpgt_epi8(b0, Bytes<0x1F>()), _mm256_cmpgt_epi8(Bytes<0x7F>(), b0));
  const __m256i continuation = _mm256_cmpgt_epi8(Bytes<0xC0>(), b0);
  const __m256i lead_byte =
      _mm256_and_si256(_mm256_cmpgt_epi8(b0, Bytes<0xE2>()), _mm256_cmpgt_epi8(Bytes<0xEA>(), b0));
  const __m256i lead = _mm256_and_si256(
      lead_byte,
      _mm256_and_si256(_mm256_cmpgt_epi8(Bytes<0xC0>(), b1), _mm256_cmpgt_epi8(Bytes<0xC0>(), b2)));
  // Left out after E3: third bytes AA-AF and BF after 80 (U+302A-U+302F,
  // U+303F), 80 after 81 (U+3040), 97-9A after 82 (U+3097-U+309A), any
  // after 84-8F (U+3100-U+33FF); a bit for each set of third bytes, found
  // from the second byte (its low four bits when it is 80-8F, else none)
  // and from the third byte's two halves.
  const __m256i second_sets = _mm256_shuffle_epi8(
      _mm256_setr_epi8(0x03, 0x04, 0x08, 0, -128, -128, -128, -128, -128, -128, -128, -128, -128,
                       -128, -128, -128, 0x03, 0x04, 0x08, 0, -128, -128, -128, -128, -128, -128,
                       -128, -128, -128, -128, -128, -128),
      _mm256_adds_epu8(_mm256_xor_si256(b1, Bytes<0x80>()), Bytes<0x70>()));
  const __m256i third_high = _mm256_shuffle_epi8(
      _mm256_setr_epi8(-128, -128, -128, -128, -128, -128, -128, -128, -124, -120, -127, -126, -128,
                       -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -124, -120,
                       -127, -126, -128, -128, -128, -128),
      _mm256_and_si256(_mm256_srli_epi16(b2, 4), Bytes<0x0F>()));
  const __m256i third_low = _mm256_shuffle_epi8(
      _mm256_setr_epi8(-124, -128, -128, -128, -128, -128, -128, -120, -120, -120, -119, -127, -127,
                       -127, -127, -125, -124, -128, -128, -128, -128, -128, -128, -120, -120, -120,
                       -119, -127, -127, -127, -127, -125),
      _mm256_and_si256(b2, Bytes<0x0F>()));
  const __m256i kept_after_e3 =
      _mm256_cmpeq_epi8(_mm256_and_si256(second_sets, _mm256_and_si256(third_high, third_low)),
                        _mm256_setzero_si256());
  // And after E4: B7 (U+4DC0-U+4DFF).
  const __m256i left_out = _mm256_or_si256(
      _mm256_andnot_si256(kept_after_e3, _mm256_cmpeq_epi8(b0, Bytes<0xE3>())),
      _mm256_and_si256(_mm256_cmpeq_epi8(b0, Bytes<0xE4>()), _mm256_cmpeq_epi8(b1, Bytes<0xB7>())));
  return {Bits(ascii), Bits(_mm256_andnot_si256(left_out, lead)), Bits(continuation),
          Bits(_mm256_cmpeq_epi8(b0, Bytes<'\n'>()))};
}

// Takes the common characters of the 32 bytes from run->pos (fewer at the
// end of the text) while the columns are below `limit`; false when it took
// none.
__attribute__((target("avx2,popcnt,bmi,bmi2"))) inline bool TakeBlockAvx2(
    const unsigned char* p, size_t size, size_t readable, long limit, RunState* run) {
  const size_t left = size - run->pos;
  if (left < 3) return false;  // no three-byte character fits
  // The bits from `from` on stand for the bytes from run->pos on; `valid`
  // has those that may begin a character taken here, `lead_valid` those
  // that may begin a three-byte one.
  const unsigned char* block = p + run->pos;
  unsigned from = 0;
  uint32_t valid = ~0u;
  uint32_t lead_valid = ~0u;
  alignas(32) unsigned char padded[64];
  if (readable - run->pos >= 34) {
    // Bytes past the text may be read, never taken.
    if (left < 34) {
      lead_valid = (1u << (left - 2)) - 1;
      if (left < 32) valid = (1u << left) - 1;
    }
  } else if (size >= 34) {
    // The last 34 bytes of the text: the last two are read, never taken.
    from = static_cast<unsigned>(34 - left);
    block = p + size - 34;
    valid = ~0u << from;
  } else {
    // A short text followed by blanks: a character it cuts is taken by none.
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, block, left);
    block = padded;
    valid = left >= 32 ? ~0u : (1u << left) - 1;
  }
  const BlockBits bits = BitsAvx2(block);
  const uint32_t leads = bits.leads & valid & lead_valid;
  const uint32_t ascii = bits.ascii & valid;
  // Each continuation byte one or two after such a lead, and no other.
  const uint32_t inside = bits.continuations & (leads << 1 | leads << 2);
  const uint32_t bad = ~(ascii | leads | inside) & valid;
  const uint32_t good = bad != 0 ? ((1u << __builtin_ctz(bad)) - 1) & valid : valid;
  uint32_t starts = (ascii | leads) & good;
  if (starts == 0) return false;
  const uint32_t good_leads = leads & good;
  const long width = __builtin_popcount(ascii & good) + 2 * __builtin_popcount(good_leads);
  const size_t base = run->pos - from;
  if (run->column + width <= limit) {
    const unsigned last = 31 - static_cast<unsigned>(__builtin_clz(starts));
    const bool wide = (good_leads >> last & 1) != 0;
    run->pos = base + last + (wide ? 3 : 1);
    run->column += width;
    run->last_length = wide ? 3 : 1;
    run->last_width = wide ? 2 : 1;
    return true;
  }
  // The limit falls inside the block: one bit for each column, in order,
  // finds the character that reaches it.
  const uint64_t columns = (ascii & good) | good_leads | uint64_t{good_leads} << 1;
  const auto reached = static_cast<unsigned>(limit - run->column);  // below `width`
  const unsigned bit =
      static_cast<unsigned>(__builtin_ctzll(_pdep_u64(uint64_t{1} << (reached - 1), columns)));
  const unsigned at = (starts >> bit & 1) != 0 ? bit : bit - 1;
  const bool wide = (good_leads >> at & 1) != 0;
  run->pos = base + at + (wide ? 3 : 1);
  run->column += __builtin_popcountll(columns & ((uint64_t{1} << at) - 1)) + (wide ? 2 : 1);
  run->last_length = wide ? 3 : 1;
  run->last_width = wide ? 2 : 1;
  return true;
}

// Utf8PlainMap::Build's sort of `text` into `leads_out`, `bad_out` and
// `line_ends_out`: a word of each from two blocks of 32 bytes, and the last
// bytes a block at a time.
__attribute__((target("avx2"))) void SortPlainAvx2(std::string_view text, uint64_t* leads_out,
                                                   uint64_t* bad_out, uint64_t* line_ends_out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  uint32_t expected = 0;  // continuation bytes a lead of the block before asks for
  size_t base = 0;
  // Whole words whose blocks and the two bytes after them lie in the text.
  for (; base + 66 <= size; base += 64) {
    const BlockBits low = BitsAvx2(p + base), high = BitsAvx2(p + base + 32);
    const auto word = [](uint32_t first, uint32_t second) {
      return uint64_t{second} << 32 | first;
    };
    const uint64_t leads = word(low.leads, high.leads);
    const uint64_t inside = leads << 1 | leads << 2 | expected;
    expected = static_cast<uint32_t>((leads >> 63) * 3 | (leads >> 62 & 1));
    const uint64_t covered = word(low.ascii, high.ascii) | leads |
                             (word(low.continuations, high.continuations) & inside);
    leads_out[base / 64] = leads;
    bad_out[base / 64] = ~covered;
    line_ends_out[base / 64] = word(low.line_ends, high.line_ends);
  }
  alignas(32) unsigned char padded[64];
  for (; base < size; base += 32) {
    const size_t left = size - base;
    const unsigned char* block = p + base;
    if (left < 34) {
      // Blanks after the text, which the valid bits leave out.
      std::memset(padded, ' ', sizeof padded);
      std::memcpy(padded, block, left);
      block = padded;
    }
    const uint32_t valid = left >= 32 ? ~0u : (1u << left) - 1;
    // A lead whose continuation bytes the text cuts begins no character.
    const uint32_t lead_valid = left >= 34 ? ~0u : left <= 2 ? 0u : (1u << (left - 2)) - 1;
    const BlockBits bits = BitsAvx2(block);
    const uint32_t leads = bits.leads & lead_valid;
    const uint64_t inside = uint64_t{leads} << 1 | uint64_t{leads} << 2 | expected;
    expected = static_cast<uint32_t>(inside >> 32);
    const uint32_t covered =
        bits.ascii | leads | (bits.continuations & static_cast<uint32_t>(inside));
    const uint32_t line_ends = bits.line_ends & valid;
    // The first half of each word sets it, the second adds to it.
    const size_t word = base / 64;
    if (base % 64 == 0) {
      leads_out[word] = leads;
      bad_out[word] = valid & ~covered;
      line_ends_out[word] = line_ends;
    } else {
      leads_out[word] |= uint64_t{leads} << 32;
      bad_out[word] |= uint64_t{valid & ~covered} << 32;
      line_ends_out[word] |= uint64_t{line_ends} << 32;
    }
  }
}

__attribute__((target("avx2,popcnt,bmi,bmi2"))) void RunAvx2(const unsigned char* p, size_t size,
                                                             size_t readable, long limit,
                                                             RunState* state) {
  RunState run = *state;
  while (run.column < limit && run.pos < size) {
    if (TakeBlockAvx2(p, size, readable, limit, &run)) continue;
    if (!TakeOne(p, size, limit, &run)) break;
  }
  *state = run;
}

#endif

}  // namespace

bool Utf8PlainMap::Available() {
#if defined(__x86_64__)
  return CurrentScanVectors() == ScanVectors::kAvx2;
#else
  return false;
#endif
}

void Utf8PlainMap::Build(std::string_view text) {
  text_ = text;
  const size_t words = (text.size() + 63) / 64;
#if defined(__x86_64__)
  if (Available()) {
    // Every word is set whole by the sort; one more, zero, ends each map.
    leads_.resize(words + 1);
    bad_.resize(words + 1);
    line_ends_.resize(words + 1);
    SortPlainAvx2(text, leads_.data(), bad_.data(), line_ends_.data());
    leads_[words] = bad_[words] = line_ends_[words] = 0;
    return;
  }
#endif
  leads_.assign(words + 1, 0);
  bad_.assign(words + 1, ~uint64_t{0});  // nothing is known plain
  line_ends_.assign(words + 1, 0);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') line_ends_[i / 64] |= uint64_t{1} << (i % 64);
}

namespace {

// The first set bit of `bits` at or after `from` below `size`, else `size`.
template <typename WindowAt>
size_t NextSet(WindowAt window, size_t from, size_t size) {
  for (size_t at = from; at < size; at += 64) {
    const uint64_t bits = window(at);
    if (bits != 0) return std::min(size, at + static_cast<size_t>(__builtin_ctzll(bits)));
  }
  return size;
}

}  // namespace

size_t Utf8PlainMap::NextLineEnd(size_t from) const {
  return NextSet([this](size_t at) { return Window(line_ends_, at); }, from, text_.size());
}

size_t Utf8PlainMap::NextNotPlain(size_t from) const {
  return NextSet([this](size_t at) { return Window(bad_, at); }, from, text_.size());
}

#if defined(__x86_64__)
__attribute__((target("popcnt")))
#endif
long Utf8PlainMap::Columns(size_t from, size_t to) const {
  if (from >= to) return 0;
  // A character the range cuts at either end is none of its own.
  if (IsUtf8Continuation(static_cast<unsigned char>(text_[from]))) return -1;
  for (size_t back = 1; back <= 2 && back <= to - from; ++back)
    if ((leads_[(to - back) / 64] >> ((to - back) % 64) & 1) != 0) return -1;
  return ColumnsWithin(from, to);
}

size_t Utf8TableRun(std::string_view s, size_t pos, long* column, long limit, size_t readable) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t size = s.size();
  RunState run{pos, *column};
#if defined(__x86_64__)
  if (CurrentScanVectors() == ScanVectors::kAvx2)
    RunAvx2(p, size, std::max(readable, size), limit, &run);
#else
  (void)readable;  // a character at a time reads no further than the text
#endif
  while (run.column < limit && run.pos < size && TakeOne(p, size, limit, &run)) {
  }
  // Each character taken began a cluster, and so ended the one before; the
  // last is whole only when what follows begins one too.
  if (run.pos > pos && !utf8_table::StartsCluster(p + run.pos, size - run.pos)) {
    run.pos -= run.last_length;
    run.column -= run.last_width;
  }
  *column = run.column;
  return run.pos;
}

}  // namespace hx
