/*
 * Checks keyword matching at a given byte offset, the order in which SearchScan visits hits, and
 * the position StartupSearch leaves behind. Pages are built in memory by PageOf and indexed with
 * IndexPage, so no file or key input is needed. AllHits runs a scan until it is exhausted and
 * collects line and offset pairs, which lets a test compare the whole order at once.
 */
#include "viewer/search.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "viewer/page.h"

namespace hx::viewer {
namespace {

ViewerState PageOf(const std::string& text) {
  ViewerState state;
  state.page_buffer = text + '\0';
  IndexPage(state, text.size());
  state.page_loaded = true;
  return state;
}

using Hits = std::vector<std::pair<int, size_t>>;

Hits AllHits(const ViewerState& state, const std::string& keyword, int start, bool wrap) {
  SearchScan scan(keyword, start, wrap, TextEncoding::kShiftJis);
  Hits hits;
  SearchHit hit;
  while (scan.Next(state, &hit)) hits.emplace_back(hit.line, hit.offset);
  return hits;
}

// "[" and "{" differ by 0x20, just as "A" and "a" do, but lie outside the letters and must stay
// distinct. An offset on the second byte of a double-byte character never matches, even where the
// bytes there are equal.
TEST(KeywordMatch, FoldsOnlyAToZ) {
  const struct {
    const char* line;
    size_t offset;
    const char* keyword;
    bool match;
  } cases[] = {
      {"Hello", 0, "hello", true},
      {"hello", 0, "HELLO", true},
      {"HeLLo", 1, "Ell", true},
      {"abc", 1, "bcd", false},
      {"abc", 3, "", false},
      {"[", 0, "{", false},
      {"\x82\xa0", 0, "\x82\xa0", true},
      // A second byte never folds: 0x83 0x61 is another character than
      // ア (0x83 0x41), and the 0x41 of ア is no letter of its own.
      {"\x83\x41", 0, "\x83\x61", false},
      {"\x83\x41", 1, "a", false},
      {"\x83\x41", 1, "A", false},
      // 許 (0x8B 0x96) does not stand in ル名 (0x83 0x8B 0x96 0xBC).
      {"\x83\x8b\x96\xbc", 1, "\x8b\x96", false},
      {"\x83\x8b\x8b\x96", 2, "\x8b\x96", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(KeywordAt(c.line, c.offset, c.keyword), c.match);
  }
}

TEST(SearchOrder, CursorLineFirstThenWrapAround) {
  const ViewerState state = PageOf("key 0\nnone\nkey 2\nkey 3\n");
  EXPECT_EQ(AllHits(state, "key", 2, true), (Hits{{2, 0}, {3, 0}, {0, 0}}));
  // The silent scan makes no second pass.
  EXPECT_EQ(AllHits(state, "key", 2, false), (Hits{{2, 0}, {3, 0}}));
}

// A start equal to the line count leaves the first pass empty, so both hits come from the wrapped
// pass, in page order.
TEST(SearchOrder, EndPositionVisitsAllLinesInSecondPass) {
  const ViewerState state = PageOf("a\nb a\n");
  EXPECT_EQ(AllHits(state, "a", state.line_count(), true), (Hits{{0, 0}, {1, 2}}));
}

TEST(SearchOrder, EveryOccurrenceOverlapsIncluded) {
  const ViewerState state = PageOf("xx aaa xx\n");
  EXPECT_EQ(AllHits(state, "aa", 0, true), (Hits{{0, 3}, {0, 4}}));
  EXPECT_EQ(AllHits(state, "xx", 0, true), (Hits{{0, 0}, {0, 7}}));
}

// The blank in " b" is matched like any other byte, so "ab" is no hit. "a b c" is longer than
// either line, and a match cannot run on into the next one.
TEST(SearchOrder, BlanksBelongToTheKeywordAndLongKeywordsFindNothing) {
  const ViewerState state = PageOf("a b\nab\n");
  EXPECT_EQ(AllHits(state, " b", 0, true), (Hits{{0, 1}}));
  EXPECT_TRUE(AllHits(state, "a b c", 0, true).empty());
}

TEST(StartupSearch, FirstHitOrTop) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += (i == 30 ? "the Target\n" : "line\n");
  ViewerState state = PageOf(text);
  state.startup_keyword = "target";
  StartupSearch(state);
  EXPECT_EQ(state.page_number, 1);
  EXPECT_EQ(state.cursor_row, 6);

  state.startup_keyword = "missing";
  StartupSearch(state);
  EXPECT_EQ(state.page_number, 0);
  EXPECT_EQ(state.cursor_row, 0);
}

}  // namespace
}  // namespace hx::viewer
