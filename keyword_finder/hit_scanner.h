// Finds the hit lines of a text that arrives in blocks: lines counted by their
// real line ends, one hit per line, optionally only the first hit.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/keyword_match.h"

namespace hx::keyword_finder {

/// A line that holds the keyword.
struct HitLine {
  long index = 0;         // line index, 0 for the first line
  std::string_view text;  // the line without its line end (CR LF or LF)
  size_t match = 0;       // offset of the keyword's first occurrence in `text`
};

class HitScanner {
 public:
  using HitSink = std::function<void(const HitLine&)>;

  /// With `every_hit_line` false the scan ends after the first hit line.
  HitScanner(const KeywordMatcher& matcher, bool every_hit_line)
      : matcher_(matcher), every_hit_line_(every_hit_line) {}

  /// Feeds the next block of text; `last` marks the end of the data (a last
  /// line without line end is then complete). Calls `sink` for each hit line,
  /// in order. Returns false once no further text is wanted.
  bool Feed(std::string_view block, bool last, const HitSink& sink);

 private:
  void CountLineEndsUpTo(size_t limit);

  const KeywordMatcher& matcher_;
  bool every_hit_line_;
  bool done_ = false;
  std::string buf_;        // from the start of the current line on
  size_t line_start_ = 0;  // in buf_
  size_t scan_from_ = 0;   // in buf_: no match starts before this
  size_t counted_to_ = 0;  // in buf_: line ends before this are counted
  long line_index_ = 0;
};

}  // namespace hx::keyword_finder
