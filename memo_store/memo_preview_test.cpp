/*
 * Checks how BuildPreview cuts a text held in memory, with no file or console involved. The tests
 * cover the plain branch, with its limit of ten lines and its NUL check, and the title branch. The
 * s suffix keeps a NUL inside a literal; without it the string would end there.
 */
#include "memo_store/memo_preview.h"

#include <gtest/gtest.h>

namespace hx::memo_store {
namespace {

using namespace std::string_literals;

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

TEST(MemoPreview, OrdinaryTextShowsTenLines) {
  // The first ten lines take 70 bytes, so the cut at 200 falls well after the tenth line end.
  std::string head = Lines(300).substr(0, kPreviewBytes);
  Preview p = BuildPreview(head);
  EXPECT_EQ(p.text, Lines(10));
  EXPECT_FALSE(p.binary);
  EXPECT_EQ(p.keyword, "");
  EXPECT_EQ(BuildPreview("short\nno end").text, "short\nno end");
}

TEST(MemoPreview, NulBeforeTheTenthLineEndIsBinary) {
  EXPECT_TRUE(BuildPreview("ab\n\0cd"s).binary);
  EXPECT_TRUE(BuildPreview("\0"s).binary);
  // After the tenth line end the scan has stopped.
  EXPECT_FALSE(BuildPreview(Lines(10) + "\0"s).binary);
}

TEST(MemoPreview, TitleLineGivesTheKeyword) {
  Preview p = BuildPreview(".My title\tx\nbody\0tail"s);
  EXPECT_EQ(p.keyword, ".My title");
  EXPECT_EQ(p.text, ".My title\tx\nbody");  // all read, up to a NUL
  EXPECT_FALSE(p.binary);
  EXPECT_EQ(BuildPreview(".\n").keyword, ".");
  std::string long_title = "." + std::string(kPreviewBytes - 1, 'T');
  EXPECT_EQ(BuildPreview(long_title).keyword, long_title);
}

}  // namespace
}  // namespace hx::memo_store
