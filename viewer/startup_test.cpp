/*
 * Checks FirstLineModeOf on plain strings, with no page or console set up.
 */
#include "viewer/startup.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

// "*a" shows that a marker in first place doesn't count, "a*" that any character may precede it.
TEST(FirstLineMarkers, SecondCharacterSelectsTheMode) {
  const struct {
    const char* line;
    FirstLineMode mode;
  } cases[] = {
      {"#*push", FirstLineMode::kPushOut}, {"#!end", FirstLineMode::kEndStart},
      {"*a", FirstLineMode::kNone},        {"*", FirstLineMode::kNone},
      {"", FirstLineMode::kNone},          {"a*", FirstLineMode::kPushOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(FirstLineModeOf(c.line), c.mode);
  }
}

}  // namespace
}  // namespace hx::viewer
