// Finds the hit lines of a text read block by block into the scanner's own
// buffer and scanned there in place: lines counted by their real line ends,
// one hit per line, optionally only the first hit. Only an unfinished line is
// carried over to the next block, and only up to a bound, so the memory never
// grows with the length of a line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "keyword_match.h"

namespace hx::keyword_finder {

/// The most bytes of a line's text that a hit gives: a longer line is cut
/// there (never inside a character); its hits are all found.
constexpr size_t kHitTextMax = 1023;

/// Which text of a hit line is wanted.
enum class HitText { kNone, kWholeLine, kFromMatch };

/// A line that holds the keyword.
struct HitLine {
  long index = 0;         // line index, 0 for the first line
  std::string_view text;  // the wanted text, without line end, at most kHitTextMax bytes
};

class HitScanner {
 public:
  using HitSink = std::function<void(const HitLine&)>;

  /// With `every_hit_line` false the scan ends after the first hit line.
  HitScanner(const KeywordMatcher& matcher, bool every_hit_line, HitText wanted);

  /// Ready for a new text.
  void Reset();
  /// The keyword in the encoding of the text scanned next (after Reset).
  void UseMatcher(const KeywordMatcher& matcher) { matcher_ = &matcher; }
  /// Where the next block is to be read, and how many bytes fit there.
  char* Space() { return buf_ + carry_max_; }
  static constexpr size_t SpaceSize() { return kBlockBytes; }

  /// Scans the `n` bytes just read into Space(); `last` marks the end of the
  /// data (a last line without line end is then complete). Calls `sink` for
  /// each hit line, in order. Returns false once no further text is wanted.
  bool Scan(size_t n, bool last, const HitSink& sink);

 private:
  static constexpr size_t kBlockBytes = 128 * 1024;
  static constexpr size_t npos = std::string_view::npos;

  void CountLineEndsUpTo(std::string_view text, size_t limit);
  // Whether a match ending at `match_end` can be judged only with the bytes
  // of the next block.
  bool NeedsTheNextBlock(std::string_view text, size_t match_end) const;
  // Keeps text[from, end) in front of the next block; positions follow.
  void CarryFrom(std::string_view text, size_t from);

  const KeywordMatcher* matcher_;
  const bool every_hit_line_;
  const HitText wanted_;
  const size_t carry_max_;  // room in front of the block for a carried line
  // The read lands on a page boundary: the kernel copies file data into an
  // aligned destination about twice as fast as into one that is not.
  std::unique_ptr<char[]> storage_;
  char* const buf_;  // storage_ from its first page boundary on
  // The text scanned next begins at buf_ + text_begin_ (a character
  // boundary); positions below count from there.
  size_t text_begin_ = 0;
  size_t scan_from_ = 0;                // no match starts before this
  size_t counted_to_ = 0;               // line ends before this are counted
  size_t line_start_ = 0;               // npos: the line began in a block already dropped
  std::string head_;                    // that line's first kHitTextMax bytes, when wanted
  bool skip_line_ = false;              // the current line had its hit: no more matches in it
  bool begins_inside_cluster_ = false;  // the carried text starts within a cluster
  bool done_ = false;
  long line_index_ = 0;
};

}  // namespace hx::keyword_finder
