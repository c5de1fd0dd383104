#include "sjis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/every_scan_vectors.h"
#include "text_util.h"

namespace hx {
namespace {

// 表 is 0x95 0x5C: its second byte is the code of a backslash.
const std::string kHyou = "\x95\x5C";

TEST(SjisWalk, KindsAlongMixedText) {
  // "a", 表, half-width kana ｱ (0xB1), a lone lead at the end.
  std::string s = "a" + kHyou + "\xB1" + "\x82";
  EXPECT_EQ(SjisKindAt(s, 0), SjisByteKind::kSingle);
  EXPECT_EQ(SjisKindAt(s, 1), SjisByteKind::kLead);
  EXPECT_EQ(SjisKindAt(s, 2), SjisByteKind::kTrail);
  EXPECT_EQ(SjisKindAt(s, 3), SjisByteKind::kSingle);
  EXPECT_EQ(SjisKindAt(s, 4), SjisByteKind::kLead);
  EXPECT_EQ(SjisCharLength(s, 1), 2u);
  EXPECT_EQ(SjisCharLength(s, 3), 1u);
  EXPECT_EQ(SjisCharLength(s, 4), 1u);
}

TEST(SjisWalk, PairsDecidedFromTheStart) {
  // 0x82 0x82 0x82 0xA0: the second 0x82 is a second byte, the third a lead.
  std::string s = "\x82\x82\x82\xA0";
  EXPECT_EQ(SjisKindAt(s, 1), SjisByteKind::kTrail);
  EXPECT_EQ(SjisKindAt(s, 2), SjisByteKind::kLead);
  EXPECT_EQ(SjisKindAt(s, 3), SjisByteKind::kTrail);
}

TEST(SjisWalk, LeadBeforeLineEndDoesNotSwallowIt) {
  std::string s = "\x95\n\\";
  EXPECT_EQ(SjisCharLength(s, 0), 1u);
  EXPECT_EQ(SjisKindAt(s, 1), SjisByteKind::kSingle);
  EXPECT_EQ(SjisFind(s, '\n'), 1u);
  EXPECT_EQ(SjisFind(s, '\\'), 2u);
}

TEST(SjisFind, BackslashInsideKanjiIsNoSeparator) {
  std::string path = "C:\\" + kHyou + "\\A" + kHyou;
  EXPECT_EQ(SjisFind(path, '\\'), 2u);
  EXPECT_EQ(SjisFind(path, '\\', 3), 5u);
  EXPECT_EQ(SjisFindLast(path, '\\'), 5u);
  EXPECT_EQ(SjisFindLast(kHyou, '\\'), std::string::npos);
  EXPECT_EQ(SjisFind(kHyou, '\\'), std::string::npos);
}

TEST(SjisCutPoint, NeverSplitsACharacter) {
  std::string s = "ab" + kHyou + "c";
  EXPECT_EQ(SjisCutPoint(s, 2), 2u);
  EXPECT_EQ(SjisCutPoint(s, 3), 2u);
  EXPECT_EQ(SjisCutPoint(s, 4), 4u);
  EXPECT_EQ(SjisCutPoint(s, 99), 5u);
  EXPECT_EQ(FitCapacity(s, 4), "ab");  // 3 bytes of room
  EXPECT_EQ(FitCapacity(s, 5), "ab" + kHyou);
  EXPECT_EQ(FitCapacity(s, 0), "");
}

TEST(TextUtil, FoldingTouchesOnlyLetters) {
  EXPECT_EQ(ToUpperAscii("ab\x95\x5C\xB1z1"), "AB\x95\x5C\xB1Z1");
  EXPECT_EQ(ToLowerAscii("AbZ"), "abz");
  EXPECT_TRUE(EqualsFold("Hxnav.EXE", "HXNAV.exe"));
  EXPECT_FALSE(EqualsFold("hxnav", "hxnav2"));
  EXPECT_TRUE(StartsWithFold("Editor=vi", "editor="));
  EXPECT_FALSE(StartsWithFold("edit", "editor="));
}

TEST(TextUtil, ParseCIntLikeAtoi) {
  struct Case {
    const char* text;
    long value;
  } cases[] = {
      {"42", 42},
      {"  -17x", -17},
      {"+5", 5},
      {"\t\n 8", 8},
      {"", 0},
      {"abc", 0},
      {"- 3", 0},
      {"007", 7},
      {"99999999999999999999999", LONG_MAX},
      {"-99999999999999999999999", LONG_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCInt(c.text), c.value);
  }
}

TEST(TextUtil, AngleBracketTextFromTheFirstOpenToTheNextClose) {
  const struct {
    const char* text;
    std::optional<std::string_view> inside;
  } cases[] = {
      {"see <a.txt> here", "a.txt"},
      {"x<>y", ""},
      {"<a<b>c>", "a<b"},
      {">a<b>", "b"},
      {"<open only", std::nullopt},
      {"close> only", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AngleBracketText(c.text), c.inside);
  }
}

TEST(TextUtil, SplitFieldsLeavesOutEmptyRuns) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  using Fields = std::vector<std::string_view>;
  EXPECT_EQ(SplitFields("  a\t\tbc d  ", blank), (Fields{"a", "bc", "d"}));
  EXPECT_EQ(SplitFields(" \t ", blank), Fields{});
  // A double-byte character stays whole ("\x95\x5C" holds a backslash byte).
  EXPECT_EQ(SplitFields("\x95\x5C \x82\xA0x", blank), (Fields{"\x95\x5C", "\x82\xA0x"}));
}

TEST(TextUtil, CountLineFeedsAndHighBytesAtEveryLengthAndPlace) {
  // Bytes next to "\n" in value (0x0B, 0x8A, 0x0A with the high bit, 0xFF)
  // around line feeds, and bytes on both sides of 0x80, at every length
  // through the vector and word steps and across the 255-byte runs of a
  // byte counter.
  const std::string alphabet("\n\x0B\x8A\xFF\x00a\x7F\x80", 8);
  test::WithEveryScanVectors([&] {
    std::mt19937 random(5);
    for (size_t length :
         {0, 1, 7, 8, 9, 31, 32, 33, 63, 64, 71, 127, 128, 129, 161, 255 * 32 + 40, 20000}) {
      for (int round = 0; round < 20; ++round) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        for (size_t from : {size_t{0}, std::min<size_t>(3, length)}) {
          const size_t expected = std::count(text.begin() + from, text.end(), '\n');
          ASSERT_EQ(CountLineFeeds(text.data() + from, text.size() - from), expected)
              << length << " from " << from;
          const size_t high = std::count_if(text.begin() + from, text.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
          });
          ASSERT_EQ(CountHighBytes(text.data() + from, text.size() - from), high)
              << length << " from " << from;
        }
      }
    }
    EXPECT_EQ(CountLineFeeds(std::string(100, '\n').data(), 100), 100u);
    // Every byte a line feed: the byte lanes fill up to their limit before they are summed.
    EXPECT_EQ(CountLineFeeds(std::string(20000, '\n').data(), 20000), 20000u);
    // Every byte high: the byte lanes fill up to their limit before they are summed.
    EXPECT_EQ(CountHighBytes(std::string(20000, '\xFF').data(), 20000), 20000u);
  });
}

TEST(TextUtil, HexBytesBothWays) {
  EXPECT_EQ(HexByte(0x0A), "0A");
  EXPECT_EQ(HexByte(0xFC), "FC");
  const struct {
    const char* text;
    size_t pos;
    int value;
  } cases[] = {{"%4a", 1, 0x4A}, {"FF", 0, 0xFF}, {"%4", 1, -1}, {"%g0", 1, -1}, {"", 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HexByteAt(c.text, c.pos), c.value);
  }
}

TEST(TextUtil, FormatTextTakesWhatLengthTheTextNeeds) {
  const std::string long_word(5000, 'w');
  EXPECT_EQ(FormatText("<%s>%d", long_word.c_str(), 7), "<" + long_word + ">7");
  EXPECT_EQ(FormatText("%s", ""), "");
  EXPECT_EQ(FormatText("%08lX.", 0xABCUL), "00000ABC.");
}

TEST(SjisBoundary, AgreesWithTheWalkFromTheStart) {
  // Lead bytes, second bytes that are letters, half-width kana and broken
  // pairs, mixed at random.
  const std::string alphabet = "\x81\x83\x8B\x96\x9F\xE0\xFC\x40\x41\x61\x7F\xA1\x0A\x20";
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string s;
    for (int i = 0; i < 24; ++i) s += alphabet[random() % alphabet.size()];
    for (size_t pos = 0; pos <= s.size(); ++pos) {
      const bool walked = pos == s.size() || SjisKindAt(s, pos) != SjisByteKind::kTrail;
      ASSERT_EQ(IsSjisBoundary(s, pos), walked) << round << " at " << pos;
    }
  }
}

}  // namespace
}  // namespace hx
