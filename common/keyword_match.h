// Keyword matching on whole characters: a keyword matches only where it
// starts and ends on character boundaries of the text, and the letters A-Z
// fold only where they stand as characters of their own, never as the second
// byte of a double-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text.h"

namespace hx {

class KeywordMatcher {
 public:
  /// An empty keyword never matches. `keyword` and the texts searched are in
  /// `encoding`, whose characters decide the boundaries and the folding.
  explicit KeywordMatcher(std::string_view keyword,
                          TextEncoding encoding = TextEncoding::kShiftJis);

  size_t size() const { return folded_.size(); }
  TextEncoding encoding() const { return encoding_; }

  /// True when the bytes at `pos` are the keyword's (all of them inside
  /// `text`), A-Z folded in its single-byte characters. No boundary check.
  bool BytesMatchAt(std::string_view text, size_t pos) const;
  /// The first position at or after `from` where BytesMatchAt holds, or
  /// npos. Candidates come from a memchr scan for the keyword's least common
  /// byte (both cases where it folds), so most bytes are never compared.
  size_t FindBytes(std::string_view text, size_t from = 0) const;

  /// BytesMatchAt, and the match starts and ends on character boundaries.
  /// `text` must begin on a character boundary (a line start is one).
  bool MatchesAt(std::string_view text, size_t pos) const;
  /// The first position at or after `from` where MatchesAt holds, or npos.
  size_t Find(std::string_view text, size_t from = 0) const;

 private:
  TextEncoding encoding_;
  std::string folded_;  // the keyword, A-Z lower-cased where it folds
  std::string folds_;   // per byte: 1 where the keyword's byte folds
  size_t anchor_ = 0;   // index of the byte the scan looks for
  char anchor_lower_ = '\0';
  char anchor_upper_ = '\0';
};

/// A keyword typed or given in CP932, ready for texts of either encoding:
/// its CP932 form for Shift-JIS texts, its UTF-8 form for UTF-8 ones.
class KeywordMatchers {
 public:
  explicit KeywordMatchers(std::string_view cp932_keyword);
  const KeywordMatcher& For(TextEncoding encoding) const {
    return encoding == TextEncoding::kUtf8 ? utf8_ : sjis_;
  }

 private:
  KeywordMatcher sjis_;
  KeywordMatcher utf8_;
};

}  // namespace hx
