// Keyword matching with the letters A-Z folded and every other byte compared
// exactly (Shift-JIS is not taken into account, as a byte search).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hx::finder {

class KeywordMatcher {
 public:
  /// `keyword` must not be empty.
  explicit KeywordMatcher(std::string_view keyword);

  size_t size() const { return folded_.size(); }
  /// True when the keyword occurs at `pos` of `text` (all its bytes inside).
  bool MatchesAt(std::string_view text, size_t pos) const;
  /// The first position at or after `from` where the keyword occurs wholly
  /// inside `text`, or npos. Candidates come from a memchr scan for both
  /// cases of the keyword's least common byte, so most bytes are never
  /// compared one by one.
  size_t Find(std::string_view text, size_t from = 0) const;

 private:
  std::string folded_;    // the keyword with A-Z lower-cased
  size_t anchor_ = 0;     // index of the byte the scan looks for
  char anchor_lower_;
  char anchor_upper_;
};

}  // namespace hx::finder
