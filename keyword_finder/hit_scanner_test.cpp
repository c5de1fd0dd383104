#include "keyword_finder/hit_scanner.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/sandbox.h"

namespace hx::keyword_finder {
namespace {

using test::Sjis;

struct Hit {
  long index;
  std::string text;
  size_t match;
  bool operator==(const Hit&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Hit& h) {
  return os << "{" << h.index << ", \"" << h.text << "\", " << h.match << "}";
}

// Scans `text` fed in blocks of `block` bytes.
std::vector<Hit> Scan(const std::string& keyword, const std::string& text, bool every,
                      size_t block = 1 << 20) {
  KeywordMatcher matcher(keyword);
  HitScanner scanner(matcher, every);
  std::vector<Hit> hits;
  auto sink = [&](const HitLine& h) { hits.push_back({h.index, std::string(h.text), h.match}); };
  size_t pos = 0;
  while (true) {
    std::string_view piece = std::string_view(text).substr(pos, block);
    pos += piece.size();
    bool last = pos >= text.size();
    if (!scanner.Feed(piece, last, sink) || last) break;
  }
  return hits;
}

TEST(HitScanner, CountsLineEndsAcrossLongStretches) {
  // Far more line ends than a byte counter holds, in every block size.
  std::string text;
  for (int i = 0; i < 20000; ++i) text += (i % 3 == 0) ? "\r\n" : "x\n";
  text += "a memo here\n";
  std::vector<Hit> expected = {{20000, "a memo here", 2}};
  for (size_t block : {size_t{1} << 20, size_t{4096}, size_t{777}}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Scan("memo", text, false, block), expected);
  }
  EXPECT_EQ(Scan("memo", std::string(9000, '\n') + "memo", true),
            (std::vector<Hit>{{9000, "memo", 0}}));
}

TEST(HitScanner, LineIndexesCountRealLineEnds) {
  std::string text = "memo first\nsecond\r\nthird MEMO\n\nlast memo";
  std::vector<Hit> expected = {{0, "memo first", 0}, {2, "third MEMO", 6}, {4, "last memo", 5}};
  EXPECT_EQ(Scan("memo", text, true), expected);
  EXPECT_EQ(Scan("memo", text, false), std::vector<Hit>{expected[0]});
  // The same result whatever the block size, also with keywords and line
  // ends split between blocks.
  for (size_t block : {1, 2, 3, 5, 7, 11}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Scan("memo", text, true, block), expected);
  }
}

TEST(HitScanner, OneHitPerLineAtTheFirstOccurrence) {
  EXPECT_EQ(Scan("ab", "xx ab ab AB\nab\n", true),
            (std::vector<Hit>{{0, "xx ab ab AB", 3}, {1, "ab", 0}}));
}

TEST(HitScanner, CrLfAndLoneCr) {
  EXPECT_EQ(Scan("k", "a\r\nb\rk\r\n", true), (std::vector<Hit>{{1, "b\rk", 2}}));
}

TEST(HitScanner, LongLinesAreNotSplit) {
  std::string long_line(5000, 'x');
  std::string text = long_line + "key" + long_line + "\nkey\n";
  std::vector<Hit> hits = Scan("key", text, true, 256);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].index, 0);
  EXPECT_EQ(hits[0].match, 5000u);
  EXPECT_EQ(hits[0].text.size(), 10003u);
  EXPECT_EQ(hits[1], (Hit{1, "key", 0}));
}

TEST(HitScanner, ManyLinesAcrossBlocks) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += (i == 2500 ? "the Needle here\n" : "hay line\n");
  EXPECT_EQ(Scan("needle", text, false, 1000), (std::vector<Hit>{{2500, "the Needle here", 4}}));
}

TEST(HitScanner, NoHit) {
  EXPECT_TRUE(Scan("zz", "", true).empty());
  EXPECT_TRUE(Scan("zz", "z\nz\n", true, 1).empty());
}

}  // namespace
}  // namespace hx::keyword_finder
