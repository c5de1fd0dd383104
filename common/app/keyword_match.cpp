// Keyword matching on whole characters (whole clusters in UTF-8).
#include "keyword_match.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "encoding.h"
#include "name_escape.h"
#include "scan_vectors.h"
#include "text.h"
#include "text_cluster.h"
#include "text_util.h"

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

// How common each byte of a UTF-8 keyword is in UTF-8 text, by its place in
// its character: a Japanese character is three bytes, of which the lead
// (E3 for all kana and punctuation, E4-E9 for most ideographs) and the
// second byte of kana (80-83) recur all the time, while the last byte
// spreads over 64 values.
std::vector<int> Utf8Commonness(std::string_view folded) {
  std::vector<int> rank(folded.size());
  for (size_t i = 0; i < folded.size();) {
    const size_t length = std::max<size_t>(1, Utf8SequenceLength(folded, i));
    const unsigned char lead = static_cast<unsigned char>(folded[i]);
    if (length == 1) {
      rank[i] = Commonness(lead);
    } else {
      rank[i] = lead == 0xE3 ? 95 : lead >= 0xE4 && lead <= 0xE9 ? 75 : 60;
      const unsigned char second = static_cast<unsigned char>(folded[i + 1]);
      rank[i + 1] = lead == 0xE3 && second <= 0x83 ? 90 : length > 2 ? 35 : 20;
      for (size_t k = 2; k < length; ++k) rank[i + k] = k + 1 == length ? 20 : 35;
    }
    i += length;
  }
  return rank;
}

// The keyword positions whose bytes the scan looks for: the rarest byte,
// and the rarest of the others, a different byte value where there is one.
// Both bytes at their distance are far rarer in text than either alone.
std::pair<size_t, size_t> RarestPair(std::string_view folded, TextEncoding encoding) {
  std::vector<int> rank(folded.size());
  if (encoding == TextEncoding::kUtf8) {
    rank = Utf8Commonness(folded);
  } else {
    for (size_t i = 0; i < folded.size(); ++i)
      rank[i] = Commonness(static_cast<unsigned char>(folded[i]));
  }
  size_t first = 0;
  for (size_t i = 1; i < folded.size(); ++i)
    if (rank[i] < rank[first]) first = i;
  auto cost = [&](size_t i) { return rank[i] + (folded[i] == folded[first] ? 1000 : 0); };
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

// Where the scan stands: the text and the two keyword bytes it looks for,
// at their offsets in the keyword.
struct PairScan {
  const char* data;
  size_t first_at;
  size_t second_at;
  char first;
  char second;
  unsigned char first_fold;
  unsigned char second_fold;
};

constexpr size_t kGroupStarts = 32;

// Each finds the first group of kGroupStarts starts, from `start` on and all
// before `end`, that holds a start where both bytes of the pair are found;
// returns its first start and sets `*found` to one bit per such start. When
// none does, returns the start where fewer than a group are left.
using GroupScan = size_t (*)(const PairScan& pair, size_t start, size_t end, uint32_t* found);

#if defined(__x86_64__)
// `kFolds` false: neither byte of the pair folds (a keyword of kana, say),
// and the bytes are compared as they are.
template <bool kFolds>
__attribute__((target("avx2"))) size_t PairGroupsAvx2(const PairScan& pair, size_t start,
                                                      size_t end, uint32_t* found) {
  const char* const first_bytes = pair.data + pair.first_at;
  const char* const second_bytes = pair.data + pair.second_at;
  const __m256i first = _mm256_set1_epi8(pair.first);
  const __m256i second = _mm256_set1_epi8(pair.second);
  const __m256i first_fold = _mm256_set1_epi8(static_cast<char>(pair.first_fold));
  const __m256i second_fold = _mm256_set1_epi8(static_cast<char>(pair.second_fold));
  auto group = [&](size_t at) __attribute__((target("avx2"))) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first_bytes + at));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second_bytes + at));
    if constexpr (kFolds) {
      a = _mm256_or_si256(a, first_fold);
      b = _mm256_or_si256(b, second_fold);
    }
    return _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, second));
  };
  // Two groups a round, tested together: hits are rare.
  for (; start + 2 * kGroupStarts <= end; start += 2 * kGroupStarts) {
    const __m256i low = group(start), high = group(start + kGroupStarts);
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high))) continue;
    if (const uint32_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(low)); mask != 0) {
      *found = mask;
      return start;
    }
    *found = static_cast<uint32_t>(_mm256_movemask_epi8(high));
    return start + kGroupStarts;
  }
  if (start + kGroupStarts <= end) {
    if (const uint32_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(group(start)));
        mask != 0) {
      *found = mask;
      return start;
    }
    start += kGroupStarts;
  }
  return start;
}

__attribute__((target("avx2"))) size_t NextPairGroupAvx2(const PairScan& pair, size_t start,
                                                         size_t end, uint32_t* found) {
  return pair.first_fold == 0 && pair.second_fold == 0
             ? PairGroupsAvx2<false>(pair, start, end, found)
             : PairGroupsAvx2<true>(pair, start, end, found);
}

size_t NextPairGroupSse2(const PairScan& pair, size_t start, size_t end, uint32_t* found) {
  const char* const first_bytes = pair.data + pair.first_at;
  const char* const second_bytes = pair.data + pair.second_at;
  const __m128i first = _mm_set1_epi8(pair.first), second = _mm_set1_epi8(pair.second);
  const __m128i first_fold = _mm_set1_epi8(static_cast<char>(pair.first_fold));
  const __m128i second_fold = _mm_set1_epi8(static_cast<char>(pair.second_fold));
  auto half = [&](size_t at) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first_bytes + at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second_bytes + at));
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, first_fold), first),
                                        _mm_cmpeq_epi8(_mm_or_si128(b, second_fold), second))));
  };
  for (; start + kGroupStarts <= end; start += kGroupStarts) {
    if (const uint32_t mask = half(start) | half(start + 16) << 16; mask != 0) {
      *found = mask;
      return start;
    }
  }
  return start;
}
#endif

size_t NextPairGroupPlain(const PairScan& pair, size_t start, size_t end, uint32_t* found) {
  for (; start + kGroupStarts <= end; start += kGroupStarts) {
    uint32_t mask = 0;
    for (size_t i = 0; i < kGroupStarts; ++i)
      mask |= static_cast<uint32_t>(
                  PairByteIs(pair.data[start + i + pair.first_at], pair.first, pair.first_fold) &&
                  PairByteIs(pair.data[start + i + pair.second_at], pair.second, pair.second_fold))
              << i;
    if (mask != 0) {
      *found = mask;
      return start;
    }
  }
  return start;
}

GroupScan ChosenGroupScan() {
  switch (CurrentScanVectors()) {
#if defined(__x86_64__)
    case ScanVectors::kAvx2: return NextPairGroupAvx2;
    case ScanVectors::kSse2: return NextPairGroupSse2;
#endif
    default: return NextPairGroupPlain;
  }
}

}  // namespace

KeywordMatcher::KeywordMatcher(std::string_view keyword, TextEncoding encoding)
    : encoding_(encoding), folded_(keyword), folds_(keyword.size(), 0), longest_(keyword.size()) {
  for (size_t i = 0; i < keyword.size(); i += CharLength(encoding, keyword, i)) {
    if (IsSingleByteChar(encoding, keyword, i) && FoldLower(keyword[i]) != FoldUpper(keyword[i])) {
      folds_[i] = 1;
      folded_[i] = FoldLower(keyword[i]);
      folds_none_ = false;
    }
  }
  if (folded_.empty()) return;
  std::tie(first_, second_) = RarestPair(folded_, encoding);
  first_fold_ = folds_[first_] ? 0x20 : 0;
  second_fold_ = folds_[second_] ? 0x20 : 0;
}

bool KeywordMatcher::BytesMatchAt(std::string_view text, size_t pos) const {
  if (folded_.empty() || pos > text.size() || text.size() - pos < folded_.size()) return false;
  return BytesMatch(text.data() + pos);
}

bool KeywordMatcher::BytesMatch(const char* at) const {
  if (folds_none_) return std::memcmp(at, folded_.data(), folded_.size()) == 0;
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
  // distance, a group of starts at a time (the widest vectors the processor
  // has); only where both are there is the whole keyword compared.
  const GroupScan next_group = ChosenGroupScan();
  const PairScan pair{text.data(),      first_,      second_,     folded_[first_],
                      folded_[second_], first_fold_, second_fold_};
  const size_t end = text.size() - length + 1;  // past the last possible start
  size_t start = from;
  while (true) {
    uint32_t found = 0;
    start = next_group(pair, start, end, &found);
    if (found == 0) break;
    for (; found != 0; found &= found - 1) {
      const size_t at = start + static_cast<size_t>(__builtin_ctz(found));
      if (BytesMatch(pair.data + at)) return at;
    }
    start += kGroupStarts;
  }
  // The last starts, fewer than a group.
  for (; start < end; ++start) {
    if (PairByteIs(pair.data[start + first_], pair.first, first_fold_) &&
        PairByteIs(pair.data[start + second_], pair.second, second_fold_) &&
        BytesMatch(pair.data + start))
      return start;
  }
  return npos;
}

bool KeywordMatcher::OwnFormMatchesAt(std::string_view text, size_t pos) const {
  return BytesMatchAt(text, pos) && IsClusterBoundary(encoding_, text, pos) &&
         IsClusterBoundary(encoding_, text, pos + folded_.size());
}

bool KeywordMatcher::MatchesAt(std::string_view text, size_t pos) const {
  if (OwnFormMatchesAt(text, pos)) return true;
  for (const KeywordMatcher& form : other_forms_)
    if (form.OwnFormMatchesAt(text, pos)) return true;
  return false;
}

namespace {

// The keyword as a Shift-JIS text holds it: the escape of a character that
// CP932 writes as the pair of another (〜 as the pair of ～, − of －, ‖ of ∥,
// ¢ £ ¬ of ￠ ￡ ￢) is that pair, which is how such a text holds it.
std::string ShiftJisForm(std::string_view keyword) {
  std::string out;
  for (size_t i = 0; i < keyword.size();) {
    uint32_t code_point = 0;
    const size_t n = keyword[i] == '&' ? EscapeLengthAt(keyword, i, &code_point) : 0;
    std::string utf8, pair;
    if (n > 0 && IsEscapedCharacter(code_point)) AppendUtf8(code_point, &utf8);
    if (!utf8.empty() && Utf8ToCp932(utf8, &pair, false) && pair.size() == 2) {
      out += pair;
      i += n;
    } else {
      out.push_back(keyword[i]);
      ++i;
    }
  }
  return out;
}

// The characters CP932 writes as one pair, in the two forms a UTF-8 text
// may hold them in: the one a Unix conversion gives and the Windows one.
constexpr std::pair<uint32_t, uint32_t> kOnePairTwoForms[] = {{0x301C, 0xFF5E}, {0x2212, 0xFF0D},
                                                              {0x2016, 0x2225}, {0x00A2, 0xFFE0},
                                                              {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}};

// More such characters than this in one keyword keep the form typed: each
// one doubles the forms searched.
constexpr size_t kMostTwoFormCharacters = 4;

// Every spelling of a UTF-8 keyword with each such character in either
// form, the keyword as given first.
std::vector<std::string> Utf8Forms(const std::string& keyword) {
  std::vector<std::string> forms{keyword};
  size_t changed = 0;
  for (size_t i = 0; i < keyword.size() && changed < kMostTwoFormCharacters;) {
    const size_t length = std::max<size_t>(1, Utf8SequenceLength(keyword, i));
    const uint32_t code_point = length > 1 ? Utf8CodePointAt(keyword, i) : 0;
    for (const auto& [one, other] : kOnePairTwoForms) {
      if (code_point != one && code_point != other) continue;
      std::string swapped;
      AppendUtf8(code_point == one ? other : one, &swapped);
      const size_t count = forms.size();
      for (size_t f = 0; f < count; ++f) {
        // Earlier swaps may have changed lengths: count from the end.
        std::string form = forms[f];
        form.replace(form.size() - (keyword.size() - i), length, swapped);
        forms.push_back(std::move(form));
      }
      ++changed;
    }
    i += length;
  }
  return forms;
}

}  // namespace

KeywordMatchers::KeywordMatchers(std::string_view cp932_keyword)
    : sjis_(ShiftJisForm(cp932_keyword)),
      utf8_(NameForPage(cp932_keyword, TextEncoding::kUtf8), TextEncoding::kUtf8) {
  const std::vector<std::string> forms = Utf8Forms(NameForPage(cp932_keyword, TextEncoding::kUtf8));
  for (size_t f = 1; f < forms.size(); ++f) utf8_.AddForm(forms[f]);
}

size_t KeywordMatcher::FindOwnForm(std::string_view text, size_t from) const {
  for (size_t at = FindBytes(text, from); at != std::string_view::npos;
       at = FindBytes(text, at + 1)) {
    if (IsClusterBoundary(encoding_, text, at) &&
        IsClusterBoundary(encoding_, text, at + folded_.size()))
      return at;
  }
  return std::string_view::npos;
}

size_t KeywordMatcher::Find(std::string_view text, size_t from, size_t* length) const {
  size_t best = FindOwnForm(text, from);
  size_t best_length = folded_.size();
  for (const KeywordMatcher& form : other_forms_) {
    // Only a hit before the best so far can change it.
    const std::string_view head = text.substr(
        0, best == std::string_view::npos ? text.size()
                                          : std::min(text.size(), best - 1 + form.folded_.size()));
    if (const size_t at = form.FindOwnForm(head, from);
        at != std::string_view::npos && (best == std::string_view::npos || at < best)) {
      // The cut text ends no later than the text: the end is checked again
      // as a boundary of the whole text.
      if (!form.OwnFormMatchesAt(text, at)) {
        const size_t again = form.FindOwnForm(text, at + 1);
        if (again == std::string_view::npos || (best != std::string_view::npos && again >= best))
          continue;
        best = again;
      } else {
        best = at;
      }
      best_length = form.folded_.size();
    }
  }
  if (best != std::string_view::npos && length != nullptr) *length = best_length;
  return best;
}

void KeywordMatcher::AddForm(std::string_view form) {
  if (form.empty() || form == folded_) return;
  other_forms_.emplace_back(form, encoding_);
  longest_ = std::max(longest_, form.size());
}

}  // namespace hx
