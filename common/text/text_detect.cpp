// Which encoding a file's bytes are in: one pass over a bounded head.
#include "text_detect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "scan_vectors.h"
#include "text.h"
#include "text_util.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace hx {
namespace {

// What one pass over the head counts, for each encoding it may be in (as
// far as the counts can still change the decision, see below).
struct Evidence {
  size_t utf8_long = 0;     // well-formed three- and four-byte sequences
  size_t utf8_short = 0;    // well-formed two-byte sequences
  size_t utf8_invalid = 0;  // bytes that begin no well-formed sequence
  size_t euc_chars = 0;     // EUC-JP double-byte, kana and supplementary characters
  size_t euc_kana = 0;      // EUC-JP punctuation, hiragana and katakana (rows 1, 4, 5)
  size_t euc_invalid = 0;   // bytes that begin no EUC-JP character
};

// Utf8LeadRuleOf of every byte, as a table so that the loop below holds no
// branch per class of lead byte.
struct Utf8Lead {
  uint8_t length, second_min, second_max;
};
constexpr Utf8Lead Utf8LeadOf(unsigned c) {
  const Utf8LeadRule rule = Utf8LeadRuleOf(static_cast<unsigned char>(c));
  return {static_cast<uint8_t>(rule.length), rule.second_min, rule.second_max};
}
struct Utf8LeadTable {
  Utf8Lead entry[256];
  constexpr Utf8LeadTable() : entry() {
    for (unsigned c = 0; c < 256; ++c) entry[c] = Utf8LeadOf(c);
  }
};
constexpr Utf8LeadTable kUtf8Leads;

bool IsEucByte(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

// The first position at or after `from` whose byte is not ASCII (or the
// end), eight bytes at a time: most texts are mostly ASCII.
size_t AsciiRunEnd(const unsigned char* p, size_t n, size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  for (uint64_t word; from + 8 <= n; from += 8) {
    std::memcpy(&word, p + from, 8);
    if (word & kHighBits) break;
  }
  while (from < n && p[from] < 0x80) ++from;
  return from;
}

// Each count below stops as soon as the rest of the head cannot change what
// the counts decide: every sequence or character still to come takes two
// bytes at least, so once the bytes that begin none outnumber what the rest
// could add to the good ones, the encoding is out. Shift-JIS text, which
// begins no UTF-8 and hardly any EUC-JP, is then left after a small part.

// Whether `invalid` bad bytes outweigh `good` sequences (with the weight
// `weight` of the rule) even if the `left` bytes above 0x7F still to come
// were all good: ASCII begins neither a sequence nor a character.
bool OutvotedForGood(size_t invalid, size_t weight, size_t good, size_t left) {
  return invalid * weight > good + left / 2;
}

// Whether the byte leads a plain three-byte character: E1-EC, EE or EF,
// whose second byte may be any continuation byte (E0 and ED limit it).
constexpr bool IsPlainThreeByteLead(unsigned char c) {
  return (c & 0xF0) == 0xE0 && c != 0xE0 && c != 0xED;
}
struct PlainLeadTable {
  bool entry[256];
  constexpr PlainLeadTable() : entry() {
    for (unsigned c = 0; c < 256; ++c)
      entry[c] = IsPlainThreeByteLead(static_cast<unsigned char>(c));
  }
};
constexpr PlainLeadTable kPlainLeads;

#if defined(__x86_64__)
// Eight plain three-byte characters at a time: the leads and the
// continuation bytes of 24 bytes, each as a mask, against the pattern they
// make when every third byte leads.
__attribute__((target("avx2"))) size_t PlainThreeByteRunEndAvx2(const unsigned char* p, size_t n,
                                                                size_t i) {
  const __m256i high_two = _mm256_set1_epi8(static_cast<char>(0xC0));
  const __m256i high_four = _mm256_set1_epi8(static_cast<char>(0xF0));
  const __m256i continuation = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i three_lead = _mm256_set1_epi8(static_cast<char>(0xE0));
  const __m256i e0 = _mm256_set1_epi8(static_cast<char>(0xE0));
  const __m256i ed = _mm256_set1_epi8(static_cast<char>(0xED));
  constexpr uint32_t kLeads = 0x249249, kContinuations = 0xDB6DB6, kWindow = 0xFFFFFF;
  for (; i + 32 <= n; i += 24) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const uint32_t cont = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(x, high_two), continuation)));
    const __m256i lead_bytes =
        _mm256_andnot_si256(_mm256_or_si256(_mm256_cmpeq_epi8(x, e0), _mm256_cmpeq_epi8(x, ed)),
                            _mm256_cmpeq_epi8(_mm256_and_si256(x, high_four), three_lead));
    const uint32_t leads = static_cast<uint32_t>(_mm256_movemask_epi8(lead_bytes));
    if ((cont & kWindow) != kContinuations || (leads & kWindow) != kLeads) break;
  }
  return i;
}
#endif

// The end of the run of plain three-byte characters from `i` on (`i` when
// none starts there): the bulk of Japanese UTF-8 text, taken without the
// general walk below. A character cut by the end of the head ends the run.
size_t PlainThreeByteRunEnd(const unsigned char* p, size_t n, size_t i) {
  auto plain_at = [&](size_t at) {
    return at + 2 < n && kPlainLeads.entry[p[at]] && (p[at + 1] & 0xC0) == 0x80 &&
           (p[at + 2] & 0xC0) == 0x80;
  };
  // Most high bytes of other text lead no such character: one test, and out.
  if (!plain_at(i)) return i;
#if defined(__x86_64__)
  if (CurrentScanVectors() == ScanVectors::kAvx2) i = PlainThreeByteRunEndAvx2(p, n, i);
#endif
  while (plain_at(i)) i += 3;
  return i;
}

// Counts the UTF-8 sequences of the head. A sequence cut by the end of the
// head counts as neither: the head may be the first part of a file.
void CountUtf8(const unsigned char* p, size_t n, size_t high_bytes, Evidence* e) {
  size_t high_left = high_bytes;
  for (size_t i = AsciiRunEnd(p, n, 0); i < n; i = AsciiRunEnd(p, n, i)) {
    const size_t run_end = PlainThreeByteRunEnd(p, n, i);
    e->utf8_long += (run_end - i) / 3;
    high_left -= run_end - i;
    i = run_end;
    if (i >= n || p[i] < 0x80) continue;
    const Utf8Lead lead = kUtf8Leads.entry[p[i]];
    size_t good = lead.length == 0 ? 0 : 1;
    if (good == 1 && i + 1 < n) {
      if (p[i + 1] >= lead.second_min && p[i + 1] <= lead.second_max) {
        ++good;
        while (good < lead.length && i + good < n && IsUtf8Continuation(p[i + good])) ++good;
      }
    }
    if (good > 0 && good < lead.length && i + good == n) break;  // cut by the end
    if (good > 0 && good == lead.length) {
      ++(lead.length == 2 ? e->utf8_short : e->utf8_long);
      i += good;
      high_left -= good;  // a well-formed sequence is all high bytes
    } else {
      ++e->utf8_invalid;
      ++i;
      --high_left;  // a byte that begins none is a high one
      if (OutvotedForGood(e->utf8_invalid, 4, e->utf8_long + e->utf8_short, high_left)) return;
    }
  }
}

// Counts the EUC-JP characters of the head: a pair of bytes A1-FE (JIS X
// 0208), 8E and a half-width kana byte A1-DF, 8F and a pair (JIS X 0212).
void CountEucJp(const unsigned char* p, size_t n, size_t high_bytes, Evidence* e) {
  size_t high_left = high_bytes;
  for (size_t i = AsciiRunEnd(p, n, 0); i < n; i = AsciiRunEnd(p, n, i)) {
    const unsigned char c = p[i];
    if (i + 1 == n) break;  // a lead byte cut by the end of the head
    const unsigned char next = p[i + 1];
    // Each character's bytes are all high ones; a character cut by the end
    // of the head takes no more bytes than the head has.
    if (IsEucByte(c) && IsEucByte(next)) {
      ++e->euc_chars;
      if (c == 0xA1 || c == 0xA4 || c == 0xA5) ++e->euc_kana;
      i += 2;
      high_left -= 2;
    } else if (c == 0x8E && next >= 0xA1 && next <= 0xDF) {
      ++e->euc_chars;
      i += 2;
      high_left -= 2;
    } else if (c == 0x8F && IsEucByte(next) && (i + 2 >= n || IsEucByte(p[i + 2]))) {
      ++e->euc_chars;
      high_left -= std::min<size_t>(3, n - i);
      i += 3;
    } else {
      ++e->euc_invalid;
      ++i;
      --high_left;  // only a high byte begins anything the loop looks at
      if (OutvotedForGood(e->euc_invalid, 16, e->euc_chars, high_left)) return;
    }
  }
}

Evidence Count(std::string_view head) {
  const auto* p = reinterpret_cast<const unsigned char*>(head.data());
  Evidence e;
  const size_t high_bytes = CountHighBytes(head.data(), head.size());
  CountUtf8(p, head.size(), high_bytes, &e);
  if (e.utf8_long == 0 || e.utf8_invalid * 4 > e.utf8_long + e.utf8_short)
    CountEucJp(p, head.size(), high_bytes, &e);
  return e;
}

}  // namespace

FileEncoding DetectFileEncoding(std::string_view head) {
  head = head.substr(0, kDetectionBytes);
  if (head.starts_with(kUtf8Bom)) return FileEncoding::kUtf8;
  if (head.starts_with(kUtf16LeBom)) return FileEncoding::kUtf16Le;
  if (head.starts_with(kUtf16BeBom)) return FileEncoding::kUtf16Be;
  const Evidence e = Count(head);
  // UTF-8 needs a three- or four-byte sequence: two-byte ones alone are as
  // likely half-width kana pairs. A few broken bytes (a Latin-1 letter in a
  // UTF-8 note) do not outvote many good sequences.
  if (e.utf8_long > 0 && e.utf8_invalid * 4 <= e.utf8_long + e.utf8_short)
    return FileEncoding::kUtf8;
  // EUC-JP needs nearly every byte to fit it and kana or punctuation among
  // its characters: Shift-JIS half-width kana also come in pairs A1-DF, but
  // seldom as the lead bytes of EUC-JP's kana rows.
  if (e.euc_chars > 0 && e.euc_invalid * 16 <= e.euc_chars && e.euc_kana * 8 >= e.euc_chars)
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
