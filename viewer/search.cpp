// Keyword search in the loaded page.
#include "viewer/search.h"

#include <algorithm>
#include <string>

#include "console.h"
#include "keys.h"
#include "keyword_match.h"
#include "viewer/link.h"
#include "viewer/page.h"
#include "viewer/status_line.h"

namespace hx::viewer {
namespace {

constexpr size_t kTypedKeywordBytes = 127;
constexpr std::string_view kNoMoreHits = "No more hits of ";

void MoveToHit(ViewerState& state, const SearchHit& hit) {
  state.page_number = hit.line / state.page_size;
  state.cursor_row = hit.line % state.page_size;
}

// Offers the hits one by one until the user takes one, stops, or none is left.
void OfferHits(ViewerState& state, std::string_view keyword) {
  // The scan starts on the cursor line itself, so a hit there is offered first, and it wraps to
  // reach the lines above.
  SearchScan scan(keyword, state.cursor_line(), true, state.page_encoding);
  SearchHit hit;
  while (scan.Next(state, &hit)) {
    ConsoleWrite("\nFound:\n");
    ConsoleWriteWrapped(state.LineText(hit.line), state.page_encoding);
    ConsoleWrite("\nCR=open Y=back to page N=next search ?:");
    const int key = ConsoleReadAnswerKey() & 0xFF;
    if (key == keycode::kEnter) {
      // Enter does not leave the loop: after OpenLink returns, the scan goes on to the next hit
      // from the place it has kept.
      OpenLink(state, hit.line);
    } else if (key == 'Y' || key == 'y') {
      MoveToHit(state, hit);
      return;
    } else if (key == keycode::kEsc) {
      return;
    }
  }
  // Reached when the scan runs out, also when there was no hit at all. The key wait keeps the
  // message readable, because AskAndSearch clears the screen next.
  ConsoleWrite("\nSearch End");
  ConsoleWrite("\n------ Hit any key ! ------");
  ConsoleReadKey();
}

}  // namespace

bool KeywordAt(std::string_view line, size_t offset, std::string_view keyword) {
  return KeywordMatcher(keyword).MatchesAt(line, offset);
}

// Each call resumes where the last one stopped, from line_, offset_ and second_pass_. With four
// lines and a start of 2, the order is 2, 3 and, when wrapping, 0, 1.
bool SearchScan::Next(const ViewerState& state, SearchHit* hit) {
  while (true) {
    // The start can lie past the last line: SearchAgain passes the line count + 1 from the end
    // position. The first pass is then empty, and the minimum keeps the second one inside the
    // page.
    const int end = second_pass_ ? std::min(start_, state.line_count()) : state.line_count();
    if (line_ >= end) {
      if (second_pass_ || !wrap_) return false;
      second_pass_ = true;
      line_ = 0;
      offset_ = 0;
      continue;
    }
    const std::string_view text = state.LineText(line_);
    if (const size_t at = matcher_.Find(text, offset_); at != std::string_view::npos) {
      // Going on one byte further, not past the whole hit, is what finds overlapping hits: "aa" in
      // "aaa" is found at 0 and at 1.
      offset_ = at + 1;
      *hit = {line_, at};
      return true;
    }
    ++line_;
    offset_ = 0;
  }
}

namespace {

// Asks for a keyword and offers its hits; an empty line cancels. `offered`
// stands in the line at the start, so that Enter takes it.
void AskAndSearch(ViewerState& state, std::string_view prompt, std::string_view offered) {
  ClearScreen(state);
  ConsoleWrite(prompt);
  ConsoleWrite("->");
  std::string keyword;
  // An empty answer leaves last_keyword as it was, so a cancelled search does not lose the earlier
  // keyword.
  if (ConsoleReadLine(&keyword, kTypedKeywordBytes, false, offered) && !keyword.empty()) {
    // `offered` may be a view of this very string, so it must not be read after the assignment.
    state.last_keyword = keyword;
    OfferHits(state, keyword);
  }
  // Runs after a cancel as well, since the prompt has already replaced the page on the screen.
  ClearScreen(state);
  DrawPage(state);
}

}  // namespace

void SearchCommand(ViewerState& state) {
  AskAndSearch(state, "Input key word. To skip hit [Enter] key.\n\n", {});
}

void SearchLastKeywordCommand(ViewerState& state) {
  AskAndSearch(state, "Input key word. [Enter] searches for the one shown.\n\n",
               state.last_keyword);
}

namespace {

// The cursor onto the hit's line, the screen page drawn anew when it changes.
void GoToHitLine(ViewerState& state, const SearchHit& hit) {
  // Has to be read before MoveToHit overwrites it, or a change of page would go unnoticed and the
  // old page would stay on the screen.
  const int old_page = state.page_number;
  MoveToHit(state, hit);
  if (state.page_number != old_page) {
    ClearScreen(state);
    DrawPage(state);
  } else {
    PlaceCursorLine(state);
  }
}

// The nearest line above the cursor line that holds the keyword, on from
// the last line up to the one below the cursor line.
bool PreviousHitLine(const ViewerState& state, SearchHit* hit) {
  // The matcher is held by value because the KeywordMatchers object is a temporary that is gone
  // after this statement.
  const KeywordMatcher matcher = KeywordMatchers(state.last_keyword).For(state.page_encoding);
  const int count = state.line_count();
  const int cursor_line = std::min(state.cursor_line(), count);
  for (int step = 1; step <= count; ++step) {
    // The positions form a ring of count + 1, the lines and the end position. With four lines and
    // the cursor on 1, the steps give 0, 4, 3, 2, and 4 is skipped as the end position. The added
    // count + 1 is needed because % keeps the sign of a negative difference.
    const int line = ((cursor_line - step) % (count + 1) + count + 1) % (count + 1);
    if (line == cursor_line || line >= count) continue;
    const size_t at = matcher.Find(state.LineText(line));
    if (at != std::string_view::npos) {
      *hit = {line, at};
      return true;
    }
  }
  return false;
}

}  // namespace

void SearchAgain(ViewerState& state) {
  if (state.last_keyword.empty()) {
    SearchLastKeywordCommand(state);
    return;
  }
  const int cursor_line = state.cursor_line();
  SearchScan scan(state.last_keyword, cursor_line + 1, true, state.page_encoding);
  SearchHit hit;
  // The wrapped scan reaches the cursor line last, so a hit there means that no other line holds
  // the keyword.
  if (!scan.Next(state, &hit) || hit.line == cursor_line) {
    WriteLastRow(state, std::string(kNoMoreHits) + state.last_keyword);
    return;
  }
  GoToHitLine(state, hit);
}

void SearchAgainBackward(ViewerState& state) {
  if (state.last_keyword.empty()) {
    SearchLastKeywordCommand(state);
    return;
  }
  SearchHit hit;
  if (!PreviousHitLine(state, &hit)) {
    WriteLastRow(state, std::string(kNoMoreHits) + state.last_keyword);
    return;
  }
  GoToHitLine(state, hit);
}

void StartupSearch(ViewerState& state) {
  if (state.startup_keyword.empty()) return;
  // Kept as the last keyword even when nothing is found, so that SearchAgain can use it and
  // DrawPage can mark its hits.
  state.last_keyword = state.startup_keyword;
  SearchScan scan(state.startup_keyword, 0, false, state.page_encoding);
  SearchHit hit;
  if (scan.Next(state, &hit)) {
    MoveToHit(state, hit);
  } else {
    state.page_number = state.cursor_row = 0;
  }
}

}  // namespace hx::viewer
