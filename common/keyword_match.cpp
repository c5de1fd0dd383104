// Keyword matching on whole characters (whole clusters in UTF-8).
#include "common/keyword_match.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/text_util.h"

namespace hx {
namespace {

// How common a (lower-cased) byte is in the text people search, lower is
// rarer: blanks, frequent letters and the usual Shift-JIS lead bytes rank
// high, so the scan looks for a rarer one.
int Commonness(unsigned char c) {
  static constexpr char kLettersByFrequency[] = "etaoinshrdlcumwfgypbvkjxqz";
  if (c == ' ' || c == '\t') return 100;
  if (c >= 0x81 && c <= 0x83) return 90;  // kana, punctuation, full-width letters
  if (const char* at = std::strchr(kLettersByFrequency, c); at && c != 0)
    return 80 - static_cast<int>(at - kLettersByFrequency) * 3;
  return 10;
}

// The keyword positions whose bytes the scan looks for: the rarest byte,
// and the rarest of the others, a different byte value where there is one.
// Both bytes at their distance are far rarer in text than either alone.
std::pair<size_t, size_t> RarestPair(std::string_view folded) {
  size_t first = 0;
  for (size_t i = 1; i < folded.size(); ++i)
    if (Commonness(folded[i]) < Commonness(folded[first])) first = i;
  auto cost = [&](size_t i) { return Commonness(folded[i]) + (folded[i] == folded[first] ? 1000 : 0); };
  size_t second = first;
  for (size_t i = 0; i < folded.size(); ++i)
    if (i != first && (second == first || cost(i) < cost(second))) second = i;
  return {first, second};
}

// True when the byte `c` is `lower`, or its capital where `fold` is 0x20:
// folding bytes are letters a-z, which differ from A-Z in that bit alone.
bool PairByteIs(char c, char lower, unsigned char fold) {
  return static_cast<char>(static_cast<unsigned char>(c) | fold) == lower;
}

}  // namespace

KeywordMatcher::KeywordMatcher(std::string_view keyword, TextEncoding encoding)
    : encoding_(encoding), folded_(keyword), folds_(keyword.size(), 0) {
  for (size_t i = 0; i < keyword.size(); i += CharLength(encoding, keyword, i)) {
    if (IsSingleByteChar(encoding, keyword, i) && FoldLower(keyword[i]) != FoldUpper(keyword[i])) {
      folds_[i] = 1;
      folded_[i] = FoldLower(keyword[i]);
    }
  }
  if (folded_.empty()) return;
  std::tie(first_, second_) = RarestPair(folded_);
  first_fold_ = folds_[first_] ? 0x20 : 0;
  second_fold_ = folds_[second_] ? 0x20 : 0;
}

bool KeywordMatcher::BytesMatchAt(std::string_view text, size_t pos) const {
  if (folded_.empty() || pos > text.size() || text.size() - pos < folded_.size()) return false;
  return BytesMatch(text.data() + pos);
}

bool KeywordMatcher::BytesMatch(const char* at) const {
  for (size_t i = 0; i < folded_.size(); ++i) {
    const char c = folds_[i] ? FoldLower(at[i]) : at[i];
    if (c != folded_[i]) return false;
  }
  return true;
}

size_t KeywordMatcher::FindBytes(std::string_view text, size_t from) const {
  constexpr size_t npos = std::string_view::npos;
  const size_t length = folded_.size();
  if (length == 0 || text.size() < length || from > text.size() - length) return npos;
  // One pass over the text for the pair of rare keyword bytes at their
  // distance, 16 starts at a time; only where both are there is the whole
  // keyword compared.
  const size_t end = text.size() - length + 1;  // past the last possible start
  const char* const data = text.data();
  const char first = folded_[first_], second = folded_[second_];
  size_t start = from;
#if defined(__SSE2__)
  const __m128i first_want = _mm_set1_epi8(first), second_want = _mm_set1_epi8(second);
  const __m128i first_fold = _mm_set1_epi8(static_cast<char>(first_fold_));
  const __m128i second_fold = _mm_set1_epi8(static_cast<char>(second_fold_));
  for (; start + 16 <= end; start += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + first_));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + second_));
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, first_fold), first_want),
                                       _mm_cmpeq_epi8(_mm_or_si128(b, second_fold), second_want));
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(both)); mask != 0;
         mask &= mask - 1) {
      const size_t at = start + static_cast<size_t>(__builtin_ctz(mask));
      if (BytesMatch(data + at)) return at;
    }
  }
#endif
  for (; start < end; ++start) {
    if (PairByteIs(data[start + first_], first, first_fold_) &&
        PairByteIs(data[start + second_], second, second_fold_) && BytesMatch(data + start))
      return start;
  }
  return npos;
}

bool KeywordMatcher::MatchesAt(std::string_view text, size_t pos) const {
  return BytesMatchAt(text, pos) && IsClusterBoundary(encoding_, text, pos) &&
         IsClusterBoundary(encoding_, text, pos + folded_.size());
}

KeywordMatchers::KeywordMatchers(std::string_view cp932_keyword)
    : sjis_(cp932_keyword),
      utf8_(ConvertForPage(TextEncoding::kShiftJis, cp932_keyword, TextEncoding::kUtf8),
            TextEncoding::kUtf8) {}

size_t KeywordMatcher::Find(std::string_view text, size_t from) const {
  for (size_t at = FindBytes(text, from); at != std::string_view::npos;
       at = FindBytes(text, at + 1)) {
    if (IsClusterBoundary(encoding_, text, at) &&
        IsClusterBoundary(encoding_, text, at + folded_.size()))
      return at;
  }
  return std::string_view::npos;
}

}  // namespace hx
