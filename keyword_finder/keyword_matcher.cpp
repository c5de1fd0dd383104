// Keyword matching with A-Z folding.
#include "keyword_finder/keyword_matcher.h"

#include <algorithm>
#include <cstring>

#include "common/text_util.h"

namespace hx::finder {
namespace {

// Returns an offset from the start of text, not from `from`. A `from` at or past the end gives
// npos, so callers may pass candidate + 1 unchecked.
size_t NextByte(std::string_view text, char c, size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + from, c, text.size() - from);
  return hit ? static_cast<const char*>(hit) - text.data() : std::string_view::npos;
}

}  // namespace

KeywordMatcher::KeywordMatcher(std::string_view keyword)
    : folded_(ToLowerAscii(keyword)),
      first_lower_(folded_.empty() ? '\0' : folded_[0]),
      first_upper_(FoldUpper(first_lower_)) {}

bool KeywordMatcher::MatchesAt(std::string_view text, size_t pos) const {
  // pos is tested first because the unsigned subtraction would wrap for a pos beyond the end.
  if (pos > text.size() || text.size() - pos < folded_.size()) return false;
  for (size_t i = 0; i < folded_.size(); ++i) {
    if (FoldLower(text[pos + i]) != folded_[i]) return false;
  }
  return true;
}

size_t KeywordMatcher::Find(std::string_view text, size_t from) const {
  constexpr size_t npos = std::string_view::npos;
  if (folded_.empty() || text.size() < folded_.size()) return npos;
  // A match can only start where the whole keyword still fits.
  std::string_view starts = text.substr(0, text.size() - folded_.size() + 1);
  bool two_cases = first_upper_ != first_lower_;
  size_t lower = NextByte(starts, first_lower_, from);
  size_t upper = two_cases ? NextByte(starts, first_upper_, from) : npos;
  // Merges two ascending scans, and npos, the largest size_t, loses every min. For "key" in
  // "Kekey", lower is 2 and upper 0; position 0 fails, upper becomes npos, and 2 matches. Only the
  // scan that gave the candidate moves on, so the other's hit is not skipped.
  while (lower != npos || upper != npos) {
    size_t candidate = std::min(lower, upper);
    if (MatchesAt(text, candidate)) return candidate;
    if (candidate == lower) lower = NextByte(starts, first_lower_, candidate + 1);
    if (candidate == upper) upper = NextByte(starts, first_upper_, candidate + 1);
  }
  return npos;
}

}  // namespace hx::finder
