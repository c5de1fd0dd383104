// The title walk over pages held in memory: order, depth, cycles, the
// over-steps entry and reading each page once.
#include "title_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hx::title_tree {
namespace {

// Pages by name as their text; every read is counted.
struct MemoryPages {
  std::map<std::string, std::string> texts;
  // Counts each request by name, missing pages included, so that a test can also show that a name
  // was never asked for.
  std::map<std::string, int> reads;

  PageFacts Read(const std::string& name) {
    ++reads[name];
    auto found = texts.find(name);
    // A name without a text gives a default PageFacts, which the walk takes as not opened; an
    // empty text is still parsed and counts as opened without a line.
    return found == texts.end() ? PageFacts{} : ParsePage(found->second);
  }
};

struct WalkResult {
  WalkEnd end;
  std::string tree;
  int repeat_counter;
};

WalkResult WalkFrom(MemoryPages* pages, const std::string& start) {
  std::string tree;
  // The sink never refuses an entry, so a walk run through here ends by its own rules and not by a
  // stop.
  TitleWalk walk([pages](const std::string& name) { return pages->Read(name); },
                 [&tree](const std::string& entry) {
                   tree += entry;
                   return true;
                 });
  WalkEnd end = walk.WalkStart(start);
  return {end, tree, walk.repeat_counter()};
}

// The second A is written at depth 2, but its button to B is not followed, so the tree ends after
// three entries.
TEST(TitleWalk, CycleListsTheStartPageOnceMore) {
  MemoryPages pages;
  pages.texts = {{"A.HPT", "Page A\n<B.HPT>\n"}, {"B.HPT", "Page B\n<A.HPT>\n"}};
  WalkResult result = WalkFrom(&pages, "A.HPT");
  EXPECT_EQ(result.end, WalkEnd::kWalked);
  EXPECT_EQ(result.tree, "<A.HPT>Page A\n  <B.HPT>Page B\n    <A.HPT>Page A\n");
  EXPECT_EQ(result.repeat_counter, 0);
}

TEST(TitleWalk, NamesDifferingInCaseAreDifferentPages) {
  MemoryPages pages;
  pages.texts = {{"START.HPT", "Top\n<start.hpt>\n"}, {"start.hpt", "Top\n<start.hpt>\n"}};
  EXPECT_EQ(WalkFrom(&pages, "START.HPT").tree,
            "<START.HPT>Top\n  <start.hpt>Top\n    <start.hpt>Top\n");
}

TEST(TitleWalk, MissingEmptyAndProgramTargetsLeaveNoTrace) {
  MemoryPages pages;
  pages.texts = {{"a.hpt", "A\n<gone.hpt>\n<empty.hpt>\n<prog.exe>\n<notes>\n<b.hpt>\n"},
                 {"empty.hpt", ""},
                 {"b.hpt", "B\n"}};
  EXPECT_EQ(WalkFrom(&pages, "a.hpt").tree, "<a.hpt>A\n  <b.hpt>B\n");
  EXPECT_EQ(pages.reads.count("prog.exe"), 0u);
}

TEST(TitleWalk, StartPageThatCannotBeWalked) {
  MemoryPages pages;
  pages.texts = {{"empty.hpt", ""}};
  WalkResult missing = WalkFrom(&pages, "none.hpt");
  EXPECT_EQ(missing.end, WalkEnd::kNotOpened);
  EXPECT_EQ(missing.tree, "");
  WalkResult empty = WalkFrom(&pages, "empty.hpt");
  EXPECT_EQ(empty.end, WalkEnd::kEmpty);
  EXPECT_EQ(empty.tree, "");
}

// p32 at depth 32 writes its entry and returns kOverSteps before its targets are looked at, so p33
// is not read. Only the step above sees that result: it writes the extra entry and itself returns
// kWalked, which is what the start page reports.
TEST(TitleWalk, ChainOf34PagesEndsWithOverSteps) {
  MemoryPages pages;
  for (int i = 0; i < 34; ++i)
    pages.texts["p" + std::to_string(i) + ".hpt"] =
        "T" + std::to_string(i) + "\n<p" + std::to_string(i + 1) + ".hpt>\n";
  WalkResult result = WalkFrom(&pages, "p0.hpt");
  EXPECT_EQ(result.end, WalkEnd::kWalked);

  std::string expected;
  for (int d = 0; d <= 32; ++d) {
    // The indentation is two blanks per level but counts as four columns. p16 still fits (64 + 12
    // = 76); p17 starts at 68 and keeps 10 of its 12 characters, p19 starts at 76 and keeps 2.
    std::string entry = "<p" + std::to_string(d) + ".hpt>T" + std::to_string(d);
    // From depth 20 the column count starts at 80: only the indentation and "<".
    if (4 * d + static_cast<int>(entry.size()) > 78) entry.resize(std::max(1, 78 - 4 * d));
    expected += std::string(2 * d, ' ') + entry + "\n";
  }
  expected += std::string(64, ' ') + "<\n";  // the over-steps entry of p32 at depth 32
  EXPECT_EQ(result.tree, expected);
  EXPECT_EQ(pages.reads.count("p33.hpt"), 0u);
}

// Three ways lead to leaf.hpt, two of them through the repeated x.hpt button, so it is listed
// three times from one read.
TEST(TitleWalk, PageReachedByManyWaysIsReadOnceAndListedOnEachWay) {
  MemoryPages pages;
  pages.texts = {{"top.hpt", "Top\n<x.hpt>\n<y.hpt>\n<x.hpt>\n"},
                 {"x.hpt", "X\n<leaf.hpt>\n"},
                 {"y.hpt", "Y\n<leaf.hpt>\n"},
                 {"leaf.hpt", "Leaf\n"}};
  EXPECT_EQ(WalkFrom(&pages, "top.hpt").tree,
            "<top.hpt>Top\n"
            "  <x.hpt>X\n    <leaf.hpt>Leaf\n"
            "  <y.hpt>Y\n    <leaf.hpt>Leaf\n"
            "  <x.hpt>X\n    <leaf.hpt>Leaf\n");
  for (const auto& [name, count] : pages.reads) EXPECT_EQ(count, 1) << name;
}

TEST(TitleWalk, WriteFailureStopsTheWalk) {
  MemoryPages pages;
  // Every page links to both others: without a stop the tree grows for ever.
  pages.texts = {{"a.hpt", "A\n<b.hpt>\n<c.hpt>\n"},
                 {"b.hpt", "B\n<a.hpt>\n<c.hpt>\n"},
                 {"c.hpt", "C\n<a.hpt>\n<b.hpt>\n"}};
  // The sink refuses the fifth entry. Each level of the walk tests the stop before its next
  // target, so a count above 5 would mean that an entry was offered after the refusal.
  int written = 0;
  TitleWalk walk([&pages](const std::string& name) { return pages.Read(name); },
                 [&written](const std::string&) { return ++written < 5; });
  walk.WalkStart("a.hpt");
  EXPECT_TRUE(walk.stopped());
  EXPECT_EQ(written, 5);
}

}  // namespace
}  // namespace hx::title_tree
