// Keyword search in the loaded page: matching, the order of the scan, the
// interactive Search command and the silent start-up search.
#pragma once

#include <cstddef>
#include <string_view>

#include "keyword_match.h"
#include "viewer/viewer_state.h"

namespace hx::viewer {

/// True when `keyword` occurs in `line` at byte `offset` as whole characters,
/// A-Z folded in single-byte characters, every other byte equal; the
/// occurrence lies wholly inside the line. An empty keyword never matches.
bool KeywordAt(std::string_view line, size_t offset, std::string_view keyword);

struct SearchHit {
  int line = 0;
  size_t offset = 0;
};

/// Walks the hits of a keyword in the page: from line `start` to the last
/// line, then (with `wrap`) from line 0 to start - 1; every character
/// offset of each line in turn, so overlapping hits count one by one.
class SearchScan {
 public:
  /// `keyword` is CP932 (as typed); the page is searched in `encoding`.
  SearchScan(std::string_view keyword, int start, bool wrap, TextEncoding encoding)
      : matcher_(KeywordMatchers(keyword).For(encoding)),
        start_(start),
        wrap_(wrap),
        line_(start) {}
  /// The next hit; false when both passes are over.
  bool Next(const ViewerState& state, SearchHit* hit);

 private:
  KeywordMatcher matcher_;
  int start_;
  bool wrap_;
  bool second_pass_ = false;
  int line_;
  size_t offset_ = 0;
};

/// The Search command: asks for a new keyword and offers each hit in turn;
/// an empty line cancels.
void SearchCommand(ViewerState& state);
/// The same with the keyword of the last search standing in the line, so
/// that Enter searches for it again.
void SearchLastKeywordCommand(ViewerState& state);

/// Searches again for the keyword of the last search, from the line after
/// the cursor line to the end and on from the top, and puts the cursor on
/// the first line that holds it; says so on the last row when no other line
/// does. Without a keyword yet, SearchLastKeywordCommand.
void SearchAgain(ViewerState& state);
/// The same upwards: the nearest line above the cursor line that holds the
/// last keyword, on from the last line when none above does.
void SearchAgainBackward(ViewerState& state);

/// The start-up search: the cursor on the first line that holds the
/// start-up keyword, else at the top.
void StartupSearch(ViewerState& state);

}  // namespace hx::viewer
