// The configuration file handed on line by line, in pieces or whole.
#include "config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx {
namespace {

// Checks how ReadConfigLines splits a file. Lines writes the given bytes to hxnav.ini in a
// sandbox, reads them back through the DOS path and collects what the callback receives, for
// comparison with each table entry. A second test covers a file that does not exist.
class ReadConfigLinesTest : public ::testing::Test {
 protected:
  std::vector<std::string> Lines(const std::string& bytes, size_t piece_chars) {
    sandbox_.WriteFile("hxnav.ini", bytes);
    // The callback copies each view into a string, as the reader reuses its buffer for the next
    // piece.
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadConfigLines("C:\\hxnav.ini", piece_chars,
                                [&](std::string_view line) { lines.emplace_back(line); }));
    return lines;
  }
  // Must stay declared before env_, which is constructed from it.
  test::Sandbox sandbox_;
  test::SandboxProcessEnv env_{sandbox_};
};

TEST_F(ReadConfigLinesTest, PiecesAndWholeLines) {
  using LineList = std::vector<std::string>;
  const std::string long_line(5000, 'x');
  const struct {
    const char* name;
    std::string bytes;
    size_t piece_chars;
    LineList lines;
  } cases[] = {
      {"text mode line ends", "a=1\r\nb=2\r\n", 127, {"a=1\n", "b=2\n"}},
      {"last line without an end", "a=1\r\nb=2", 127, {"a=1\n", "b=2"}},
      {"a long line goes on as its own lines",
       "abcdefg\r\nhi\r\n",
       3,
       {"abc", "def", "g\n", "hi\n"}},
      {"a piece ending just before the line end", "abc\r\n", 3, {"abc", "\n"}},
      {"Ctrl+Z ends the data",
       "a=1\r\n\x1a"
       "b=2\r\n",
       127,
       {"a=1\n"}},
      {"empty file", "", 127, {}},
      {"whole lines however long",
       long_line + "\r\nb\r\n" + long_line,
       kWholeLines,
       {long_line + "\n", "b\n", long_line}},
  };
  // With pieces of 3, "abcdefg" and its CR LF come as "abc", "def" and "g\n": the line end counts
  // as one character.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.bytes, c.piece_chars), c.lines);
  }
}

TEST_F(ReadConfigLinesTest, MissingFileHandsNothing) {
  int calls = 0;
  EXPECT_FALSE(ReadConfigLines("C:\\nothere.ini", 127, [&](std::string_view) { ++calls; }));
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace hx
