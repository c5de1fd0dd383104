// Keyword matching on whole characters: a keyword matches only where it
// starts and ends on character boundaries of the text, and the letters A-Z
// fold only where they stand as characters of their own, never as the second
// byte of a double-byte character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace hx {

class KeywordMatcher {
 public:
  /// An empty keyword never matches. `keyword` and the texts searched are in
  /// `encoding`, whose characters decide the boundaries and the folding.
  explicit KeywordMatcher(std::string_view keyword,
                          TextEncoding encoding = TextEncoding::kShiftJis);

  /// The keyword's length in bytes; with other forms, the longest form's.
  size_t size() const { return longest_; }
  TextEncoding encoding() const { return encoding_; }

  /// True when the bytes at `pos` are the keyword's (all of them inside
  /// `text`), A-Z folded in its single-byte characters. No boundary check.
  bool BytesMatchAt(std::string_view text, size_t pos) const;
  /// The first position at or after `from` where BytesMatchAt holds, or
  /// npos. Candidates come from one scan for two of the keyword's least
  /// common bytes at their distance, so most starts are never compared.
  size_t FindBytes(std::string_view text, size_t from = 0) const;

  /// BytesMatchAt, and the match starts and ends on character boundaries,
  /// in UTF-8 on cluster boundaries (no hit ends before a combining mark).
  /// `text` must begin on a character boundary (a line start is one).
  bool MatchesAt(std::string_view text, size_t pos) const;
  /// The first position at or after `from` where MatchesAt holds, or npos;
  /// where one form does, `*length` is set to the length of the one there
  /// (the first form given, then the others in order, where several do).
  size_t Find(std::string_view text, size_t from = 0, size_t* length = nullptr) const;

  /// Matches `form` too, wherever the keyword matches (MatchesAt and Find):
  /// another spelling of the same keyword, in the same encoding.
  void AddForm(std::string_view form);

 private:
  TextEncoding encoding_;
  std::string folded_;      // the keyword, A-Z lower-cased where it folds
  std::string folds_;       // per byte: 1 where the keyword's byte folds
  bool folds_none_ = true;  // no byte folds: a match is the same bytes
  // The two keyword positions the scan looks at, and 0x20 for each whose
  // byte folds.
  size_t first_ = 0;
  size_t second_ = 0;
  unsigned char first_fold_ = 0;
  unsigned char second_fold_ = 0;
  std::vector<KeywordMatcher> other_forms_;
  size_t longest_ = 0;

  // The first position at or after `from` where this form, and no other,
  // matches on cluster boundaries.
  size_t FindOwnForm(std::string_view text, size_t from) const;
  bool OwnFormMatchesAt(std::string_view text, size_t pos) const;
  // The keyword's bytes at `at`, which holds size() bytes.
  bool BytesMatch(const char* at) const;
};

/// A keyword typed or given in CP932, ready for texts of either encoding:
/// its CP932 form for Shift-JIS texts, its UTF-8 form for UTF-8 ones (the
/// escape of a character CP932 lacks, "&#xD55C;", is that character there).
/// In UTF-8 texts a character that CP932 writes the same as another (〜 and
/// ～, − and －, ‖ and ∥, ¢ and ￠, £ and ￡, ¬ and ￢) finds both.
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
