/*
 * Checks which configuration lines set the tree limit and which are refused, by running a table of
 * lines through ParseTreeLimitLine.
 */
#include "tree_limit.h"

#include <gtest/gtest.h>

namespace hx::title_tree {
namespace {

TEST(TreeLimit, KeyLineGivesKilobytes) {
  // An empty optional marks a refused line, so zero, a sign, a unit or a leading ";" each give no
  // value.
  const struct {
    const char* line;
    std::optional<long long> kilobytes;
  } cases[] = {
      {"hxtl_limit=4\n", 4},
      {"  HXTL_LIMIT= 512 \r\n", 512},
      {"hxtl_limit=99999999999999999999999\n", 9007199254740991},  // saturates
      {"hxtl_limit=0\n", std::nullopt},
      {"hxtl_limit=\n", std::nullopt},
      {"hxtl_limit=4k\n", std::nullopt},
      {"hxtl_limit=-4\n", std::nullopt},
      {";hxtl_limit=4\n", std::nullopt},
      {"pagelimit=4\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseTreeLimitLine(c.line), c.kilobytes);
  }
}

}  // namespace
}  // namespace hx::title_tree
