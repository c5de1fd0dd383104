/*
 * Checks where the page limits come from and what they let through. Limits are built as defaults,
 * from a value or from a configuration file in a sandbox, then probed with PageFits at the last
 * size that fits and the first that does not. The message is checked by fragments, so its other
 * wording may change.
 */
#include "page_limit.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace hx {
namespace {

// Both maxima are inclusive, and going over either one alone is enough to fail.
TEST(PageLimit, DefaultsAreThoseOfTheViewer) {
  const PageLimit limit;
  EXPECT_TRUE(PageFits(limit, 65535, 3083));
  EXPECT_FALSE(PageFits(limit, 65536, 10));
  EXPECT_FALSE(PageFits(limit, 100, 3084));
  EXPECT_EQ(limit.kilobytes_shown, 65);
}

TEST(PageLimit, ValuesOfTheKey) {
  const struct {
    const char* value;
    bool valid;
    long long fits_bytes, too_many_bytes;  // -1: no such size
  } cases[] = {
      {"100", true, 100 * 1024, 100 * 1024 + 1},
      {" 64 \r", true, 64 * 1024, 64 * 1024 + 1},
      {"0", true, 1LL << 40, -1},
      {"99999999999999999999999", true, 1LL << 50, -1},
      {"", false, 0, 0},
      {"-5", false, 0, 0},
      {"12kb", false, 0, 0},
      {"on", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<PageLimit> limit = ParsePageLimit(c.value);
    // An ASSERT, since the lines below dereference the limit: a valid row that parsed to nothing
    // must stop the test here.
    ASSERT_EQ(limit.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_TRUE(limit->configured);
    EXPECT_TRUE(PageFits(*limit, c.fits_bytes, 1000000));  // any number of lines
    if (c.too_many_bytes >= 0) {
      EXPECT_FALSE(PageFits(*limit, c.too_many_bytes, 1));
    }
  }
}

TEST(PageLimit, ReadFromTheConfigurationFile) {
  test::Sandbox sandbox;
  test::SandboxProcessEnv env(sandbox);
  EXPECT_FALSE(ReadPageLimit("C:\\missing.ini").configured);
  // The malformed line comes after the good one, to show that it does not undo the 200.
  sandbox.WriteFile("hxnav.ini", "editor=vi\r\n  PAGELIMIT=200\r\npagelimit=bad\r\nmouse=on\r\n");
  const PageLimit limit = ReadPageLimit("C:\\hxnav.ini");
  EXPECT_TRUE(limit.configured);
  EXPECT_EQ(limit.kilobytes_shown, 200);
  EXPECT_TRUE(PageFits(limit, 200 * 1024, 50000));
  EXPECT_FALSE(PageFits(limit, 200 * 1024 + 1, 1));
}

TEST(PageLimit, NoteNamesTheKeyOnlyWhenThePageIsTooBig) {
  EXPECT_EQ(PageLimitNote("C:\\HXFK.HPT", 65535, 3083, PageLimit{}), "");
  const std::string note = PageLimitNote("C:\\HXFK.HPT", 74 * 1024, 900, PageLimit{});
  EXPECT_NE(note.find("-C:\\HXFK.HPT- holds 74 KB in 900 lines"), std::string::npos) << note;
  EXPECT_NE(note.find("pagelimit="), std::string::npos) << note;
  // Only the line count is over here: 1000 bytes are far below the byte limit.
  const std::string lines = PageLimitNote("C:\\HXFK.HPT", 1000, 5000, PageLimit{});
  EXPECT_NE(lines.find("5000 lines"), std::string::npos) << lines;
  const std::string configured = PageLimitNote("C:\\T.HPT", 300 * 1024, 10, *ParsePageLimit("200"));
  EXPECT_NE(configured.find("pagelimit=200"), std::string::npos) << configured;
}

}  // namespace
}  // namespace hx
