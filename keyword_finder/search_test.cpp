// How many worker threads a search starts.
#include "keyword_finder/search.h"

#include <gtest/gtest.h>

#include "platform.h"
#include "tests/support/pinned_thread.h"

namespace hx::keyword_finder {
namespace {

TEST(SearchThreads, DefaultIsTheCoresOfTheAffinityMask) {
  bool ran_once = false;
  for (size_t cores : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(cores);
    ran_once |= test::RunPinnedTo(cores, [&] {
      EXPECT_EQ(UsableCores(), static_cast<int>(cores));
      EXPECT_EQ(SearchThreads(FinderSettings{}), static_cast<int>(cores));
      // A configured count is taken as it is, whatever the mask.
      FinderSettings three;
      three.threads = 3;
      EXPECT_EQ(SearchThreads(three), 3);
    });
  }
  EXPECT_TRUE(ran_once);
}

}  // namespace
}  // namespace hx::keyword_finder
