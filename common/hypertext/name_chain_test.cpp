// The cycle rule: when a repeated name ends the walk.
#include "name_chain.h"

#include <gtest/gtest.h>

namespace hx::title_tree {
namespace {

TEST(NameChain, RepeatCounterLetsOneRepeatThrough) {
  NameChain chain;
  chain.names[0] = "A";
  chain.names[1] = "B";
  // On B (depth 2): A is on the way once, so it is followed and counted.
  EXPECT_TRUE(chain.ShouldFollow("A", 2));
  EXPECT_EQ(chain.repeat_counter, 1);
  chain.names[2] = "A";
  // On the second A (depth 3): B is met with the counter above 0.
  EXPECT_FALSE(chain.ShouldFollow("B", 3));
  EXPECT_EQ(chain.repeat_counter, 0);
  // Case counts, and names not on the way pass untouched.
  EXPECT_TRUE(chain.ShouldFollow("a", 3));
  EXPECT_TRUE(chain.ShouldFollow("C", 3));
  EXPECT_EQ(chain.repeat_counter, 0);
}

TEST(NameChain, TwoEqualEntriesStopAtTheSecond) {
  NameChain chain;
  chain.names[0] = "A";
  chain.names[1] = "B";
  chain.names[2] = "A";
  // The first equal entry raises the counter, the second refuses and resets it.
  EXPECT_FALSE(chain.ShouldFollow("A", 3));
  EXPECT_EQ(chain.repeat_counter, 0);
  // The counter is shared: raised on one page, it refuses on another.
  EXPECT_TRUE(chain.ShouldFollow("B", 2));
  EXPECT_EQ(chain.repeat_counter, 1);
  EXPECT_FALSE(chain.ShouldFollow("A", 1));
  EXPECT_EQ(chain.repeat_counter, 0);
}

}  // namespace
}  // namespace hx::title_tree
