// Keyword matching on whole characters.
#include "common/keyword_match.h"

#include <algorithm>
#include <cstring>

#include "common/text_util.h"

namespace hx {
namespace {

size_t NextByte(std::string_view text, char c, size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + from, c, text.size() - from);
  return hit ? static_cast<const char*>(hit) - text.data() : std::string_view::npos;
}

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

size_t RarestByte(std::string_view folded) {
  size_t best = 0;
  for (size_t i = 1; i < folded.size(); ++i)
    if (Commonness(folded[i]) < Commonness(folded[best])) best = i;
  return best;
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
  anchor_ = RarestByte(folded_);
  anchor_lower_ = folded_[anchor_];
  anchor_upper_ = folds_[anchor_] ? FoldUpper(anchor_lower_) : anchor_lower_;
}

bool KeywordMatcher::BytesMatchAt(std::string_view text, size_t pos) const {
  if (folded_.empty() || pos > text.size() || text.size() - pos < folded_.size()) return false;
  const char* at = text.data() + pos;
  for (size_t i = 0; i < folded_.size(); ++i) {
    const char c = folds_[i] ? FoldLower(at[i]) : at[i];
    if (c != folded_[i]) return false;
  }
  return true;
}

size_t KeywordMatcher::FindBytes(std::string_view text, size_t from) const {
  constexpr size_t npos = std::string_view::npos;
  if (folded_.empty() || text.size() < folded_.size()) return npos;
  // The anchor byte of a match lies in [anchor_, size - (length - anchor_)]:
  // the whole keyword must fit around it.
  std::string_view anchors = text.substr(0, text.size() - folded_.size() + anchor_ + 1);
  const size_t scan_from = from + anchor_;
  const bool two_cases = anchor_upper_ != anchor_lower_;
  size_t lower = NextByte(anchors, anchor_lower_, scan_from);
  size_t upper = two_cases ? NextByte(anchors, anchor_upper_, scan_from) : npos;
  while (lower != npos || upper != npos) {
    const size_t at = std::min(lower, upper);
    if (BytesMatchAt(text, at - anchor_)) return at - anchor_;
    if (at == lower) lower = NextByte(anchors, anchor_lower_, at + 1);
    if (at == upper) upper = NextByte(anchors, anchor_upper_, at + 1);
  }
  return npos;
}

bool KeywordMatcher::MatchesAt(std::string_view text, size_t pos) const {
  return BytesMatchAt(text, pos) && IsCharBoundary(encoding_, text, pos) &&
         IsCharBoundary(encoding_, text, pos + folded_.size());
}

KeywordMatchers::KeywordMatchers(std::string_view cp932_keyword)
    : sjis_(cp932_keyword),
      utf8_(ConvertForPage(TextEncoding::kShiftJis, cp932_keyword, TextEncoding::kUtf8),
            TextEncoding::kUtf8) {}

size_t KeywordMatcher::Find(std::string_view text, size_t from) const {
  for (size_t at = FindBytes(text, from); at != std::string_view::npos;
       at = FindBytes(text, at + 1)) {
    if (IsCharBoundary(encoding_, text, at) &&
        IsCharBoundary(encoding_, text, at + folded_.size()))
      return at;
  }
  return std::string_view::npos;
}

}  // namespace hx
