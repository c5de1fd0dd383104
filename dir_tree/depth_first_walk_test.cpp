// The depth-first walk on threads: levels handed over in the order one
// thread walks them, whatever the threads, and an early stop.
#include "dir_tree/depth_first_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace hx::dir_tree {
namespace {

// A tree of levels named by their way from the root ("r", "r.0", "r.0.2",
// ...): uneven fan-outs, empty levels, down to depth five.
int FanOut(const std::string& name) {
  const int depth = static_cast<int>(std::count(name.begin(), name.end(), '.'));
  if (depth == 0) return 5;
  return depth >= 5 ? 0 : static_cast<int>(std::hash<std::string>{}(name) % 6);
}

LevelListing ListByName(const TreeLevel& level) {
  LevelListing listing;
  listing.text = level.search_path + "\n";
  for (int i = 0; i < FanOut(level.search_path); ++i)
    listing.subdirectories.push_back({level.search_path + "." + std::to_string(i), std::nullopt});
  return listing;
}

void WalkOneThread(const std::string& name, std::string* order) {
  *order += name + "\n";
  for (int i = 0; i < FanOut(name); ++i) WalkOneThread(name + "." + std::to_string(i), order);
}

TEST(DepthFirstWalk, LevelsComeInWalkOrderOnAnyThreads) {
  std::string expected;
  WalkOneThread("r", &expected);
  ASSERT_GT(std::count(expected.begin(), expected.end(), '\n'), 200);
  for (int threads : {1, 2, 3, 8}) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE("threads " + std::to_string(threads));
      std::string order;
      WalkDepthFirst({"r", std::nullopt}, threads, ListByName, [&](LevelListing& listing) {
        EXPECT_TRUE(listing.subdirectories.empty());  // the walk keeps those
        order += listing.text;
        return true;
      });
      ASSERT_EQ(order, expected);
    }
  }
}

TEST(DepthFirstWalk, StopsWhenTheTakerSaysSo) {
  for (int threads : {1, 4}) {
    std::atomic<int> listed{0};
    int taken = 0;
    WalkDepthFirst(
        {"r", std::nullopt}, threads,
        [&](const TreeLevel& level) {
          ++listed;
          return ListByName(level);
        },
        [&](LevelListing&) { return ++taken < 3; });
    EXPECT_EQ(taken, 3);
    // Levels listed ahead stay within the bound.
    EXPECT_LE(listed.load(), 3 + threads * kLevelsAheadPerThread + threads);
  }
}

}  // namespace
}  // namespace hx::dir_tree
