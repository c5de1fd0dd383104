#include "keyword_finder/hit_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::keyword_finder {
namespace {

using test::Sjis;

struct Hit {
  long index;
  std::string text;
  bool operator==(const Hit&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Hit& h) {
  return os << "{" << h.index << ", \"" << h.text << "\"}";
}

// Scans `text` read in blocks of at most `block` bytes.
std::vector<Hit> Scan(const std::string& keyword, const std::string& text, bool every,
                      size_t block = 1 << 20, HitText wanted = HitText::kWholeLine,
                      TextEncoding encoding = TextEncoding::kShiftJis) {
  KeywordMatcher matcher(keyword, encoding);
  HitScanner scanner(matcher, every, wanted);
  std::vector<Hit> hits;
  auto sink = [&](const HitLine& h) { hits.push_back({h.index, std::string(h.text)}); };
  block = std::min(block, HitScanner::SpaceSize());
  size_t pos = 0;
  while (true) {
    size_t n = std::min(block, text.size() - pos);
    std::copy_n(text.data() + pos, n, scanner.Space());
    pos += n;
    bool last = pos >= text.size();
    if (!scanner.Scan(n, last, sink) || last) break;
  }
  return hits;
}

TEST(HitScanner, CountsLineEndsAcrossLongStretches) {
  // Far more line ends than a byte counter holds, in every block size.
  std::string text;
  for (int i = 0; i < 20000; ++i) text += (i % 3 == 0) ? "\r\n" : "x\n";
  text += "a memo here\n";
  std::vector<Hit> expected = {{20000, "a memo here"}};
  for (size_t block : {size_t{1} << 20, size_t{4096}, size_t{777}}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Scan("memo", text, false, block), expected);
  }
  EXPECT_EQ(Scan("memo", std::string(9000, '\n') + "memo", true),
            (std::vector<Hit>{{9000, "memo"}}));
}

TEST(HitScanner, LineIndexesCountRealLineEnds) {
  std::string text = "memo first\nsecond\r\nthird MEMO\n\nlast memo";
  std::vector<Hit> expected = {{0, "memo first"}, {2, "third MEMO"}, {4, "last memo"}};
  EXPECT_EQ(Scan("memo", text, true), expected);
  EXPECT_EQ(Scan("memo", text, false), std::vector<Hit>{expected[0]});
  // The same result whatever the block size, also with keywords and line
  // ends split between blocks.
  for (size_t block : {1, 2, 3, 5, 7, 11}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Scan("memo", text, true, block), expected);
    EXPECT_EQ(Scan("memo", text, true, block, HitText::kFromMatch),
              (std::vector<Hit>{{0, "memo first"}, {2, "MEMO"}, {4, "memo"}}));
  }
}

TEST(HitScanner, OneHitPerLineAtTheFirstOccurrence) {
  EXPECT_EQ(Scan("ab", "xx ab ab AB\nab\n", true),
            (std::vector<Hit>{{0, "xx ab ab AB"}, {1, "ab"}}));
  EXPECT_EQ(Scan("ab", "xx ab ab AB\nab\n", true, 1 << 20, HitText::kFromMatch),
            (std::vector<Hit>{{0, "ab ab AB"}, {1, "ab"}}));
}

TEST(HitScanner, CrLfAndLoneCr) {
  EXPECT_EQ(Scan("k", "a\r\nb\rk\r\n", true), (std::vector<Hit>{{1, "b\rk"}}));
}

TEST(HitScanner, WholeCharactersAcrossBlockEnds) {
  // 許 is 8B 96; ル名 (83 8B 96 BC) holds those bytes across a character
  // boundary. Whatever block cuts the text, only the real 許 is found, and a
  // keyword ending in a lead byte is judged with the byte after it.
  std::string text = Sjis("ル名\n許可\n");
  for (size_t block = 1; block <= text.size(); ++block) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Scan(Sjis("許"), text, true, block), (std::vector<Hit>{{1, Sjis("許可")}}));
    EXPECT_TRUE(Scan("\x83", Sjis("ル\n"), true, block).empty());
  }
}

TEST(HitScanner, Utf8HitsStartOnClustersAcrossBlockEnds) {
  // A skin tone, the second letter of a flag and a combining accent are no
  // hits inside their clusters, whichever block ends where; the same
  // characters standing alone are. A run of accents longer than any carry
  // gives no hit in it either.
  const std::string tone = "\U0001F3FD", flag_p = "\U0001F1F5", accent = "\u0301";
  std::string accents;
  while (accents.size() < 64 * 1024) accents += accent;  // more than the scanner carries
  struct Case {
    const char* name;
    std::string keyword;
    std::string text;
    std::vector<size_t> blocks;
  };
  const Case cases[] = {
      {"skin tone", tone, "\U0001F44D" + tone + "\n" + tone + "\n", {1, 2, 3, 4, 5, 7, 8, 9}},
      {"flag letter",
       flag_p,
       "\U0001F1EF" + flag_p + "\U0001F1EF" + flag_p + "\U0001F1EF" + flag_p + "\n" + flag_p + "\n",
       {1, 2, 3, 4, 5, 7, 8, 9, 12, 16}},
      {"combining accent", accent, "e" + accent + "\n" + accent + "\n", {1, 2, 3, 4}},
      {"letter before an accent", "e", "e" + accent + "\ne\n", {1, 2, 3, 4}},
      {"run of accents", accent, "e" + accents + "\n" + accent + "\n", {4096, 100000}},
  };
  for (const Case& c : cases) {
    for (size_t block : c.blocks) {
      SCOPED_TRACE(testing::Message() << c.name << ", blocks of " << block);
      EXPECT_EQ(Scan(c.keyword, c.text, true, block, HitText::kFromMatch, TextEncoding::kUtf8),
                (std::vector<Hit>{{1, c.keyword}}));
    }
  }
}

TEST(HitScanner, LongLinesAreCutButNoHitIsLost) {
  // Lines far longer than any buffer: each hit is found, its text cut at the
  // limit, never inside a double-byte character.
  std::string wide;
  while (wide.size() < 3 * HitScanner::SpaceSize()) wide += Sjis("漢字");
  std::string text = wide + "key" + wide + "\nshort key line\nx" + wide + "key";
  for (size_t block : {size_t{256}, size_t{4097}, HitScanner::SpaceSize()}) {
    SCOPED_TRACE(block);
    std::vector<Hit> whole = Scan("key", text, true, block);
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[0], (Hit{0, wide.substr(0, kHitTextMax - 1)}));
    EXPECT_EQ(whole[1], (Hit{1, "short key line"}));
    EXPECT_EQ(whole[2], (Hit{2, "x" + wide.substr(0, kHitTextMax - 1)}));
    std::vector<Hit> after = Scan("key", text, true, block, HitText::kFromMatch);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], (Hit{0, "key" + wide.substr(0, kHitTextMax - 3)}));
    EXPECT_EQ(after[2], (Hit{2, "key"}));
    EXPECT_EQ(Scan("key", text, false, block, HitText::kNone), (std::vector<Hit>{{0, ""}}));
  }
}

TEST(HitScanner, ManyLinesAcrossBlocks) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += (i == 2500 ? "the Needle here\n" : "hay line\n");
  EXPECT_EQ(Scan("needle", text, false, 1000), (std::vector<Hit>{{2500, "the Needle here"}}));
}

TEST(HitScanner, ScanGroupsAcrossBlocksAndCharacters) {
  // Texts longer than a group of starts the keyword scan compares at once,
  // read in blocks that cut keywords, characters and line ends anywhere.
  const std::string pad(40, '.');
  struct Case {
    const char* name;
    std::string keyword;
    std::string text;
    std::vector<Hit> every;
  };
  const Case cases[] = {
      {"folded pair late in a long line",
       "Option",
       pad + pad + "OPTION\n" + pad + "option",
       {{0, pad + pad + "OPTION"}, {1, pad + "option"}}},
      // ア is 0x83 0x41 and チ 0x83 0x60: their second bytes are no "A" and no "`".
      {"letter as a second byte",
       "a",
       pad + Sjis("アチ") + "\n" + pad + Sjis("ア") + "A",
       {{1, pad + Sjis("ア") + "A"}}},
      {"second byte 0x40 of ファ and a lone @",
       "@",
       pad + Sjis("ファ") + "\n@" + pad,
       {{1, "@" + pad}}},
      {"keyword of double-byte characters",
       Sjis("ファイル"),
       pad + Sjis("ファイル名") + "\r\n" + Sjis("ャファイル"),
       {{0, pad + Sjis("ファイル名")}, {1, Sjis("ャファイル")}}},
      {"text ending without line end", "end", pad + "\n" + pad + "END", {{1, pad + "END"}}},
      {"empty text", "x", "", {}},
  };
  for (const Case& c : cases) {
    for (size_t block : {size_t{1}, size_t{7}, size_t{33}, size_t{4096}}) {
      SCOPED_TRACE(testing::Message() << c.name << ", blocks of " << block);
      EXPECT_EQ(Scan(c.keyword, c.text, true, block), c.every);
      const std::vector<Hit> first(c.every.begin(),
                                   c.every.begin() + std::min<size_t>(1, c.every.size()));
      EXPECT_EQ(Scan(c.keyword, c.text, false, block), first);
    }
  }
}

TEST(HitScanner, NoHit) {
  EXPECT_TRUE(Scan("zz", "", true).empty());
  EXPECT_TRUE(Scan("zz", "z\nz\n", true, 1).empty());
  EXPECT_TRUE(Scan("", "any\n", true).empty());
}

}  // namespace
}  // namespace hx::keyword_finder
