#include "keyword_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "encoding.h"
#include "sjis.h"
#include "tests/support/every_scan_vectors.h"
#include "tests/support/sandbox.h"
#include "text_cluster.h"
#include "text_util.h"

namespace hx {
namespace {

using test::Sjis;
constexpr size_t npos = std::string_view::npos;
constexpr auto kSjis = TextEncoding::kShiftJis;
constexpr auto kUtf8 = TextEncoding::kUtf8;

TEST(KeywordMatcher, FoldsOnlyAsciiLetters) {
  KeywordMatcher m("MeMo");
  EXPECT_EQ(m.Find("a memo"), 2u);
  EXPECT_EQ(m.Find("MEMO"), 0u);
  EXPECT_EQ(m.Find("xmEmO"), 1u);
  EXPECT_EQ(m.Find("mem"), npos);
  EXPECT_EQ(m.Find("memo memo", 1), 5u);
  // Only A-Z fold: full-width letters and other bytes compare exactly.
  EXPECT_EQ(KeywordMatcher("[x]").Find("{X}[X]"), 3u);
  EXPECT_EQ(KeywordMatcher(Sjis("Ａ")).Find(Sjis("ａＡ")), 2u);
  EXPECT_EQ(KeywordMatcher("").Find("anything"), npos);
}

TEST(KeywordMatcher, MatchesWholeCharactersOnly) {
  // 許 is 0x8B 0x96; ル名 is 0x83 0x8B 0x96 0xBC and holds those bytes
  // across its two characters.
  EXPECT_EQ(KeywordMatcher(Sjis("許")).Find(Sjis("ル名")), npos);
  EXPECT_EQ(KeywordMatcher(Sjis("許")).Find(Sjis("ル名許")), 4u);
  // ア is 0x83 0x41: inside ャ (0x83 0x83) + "A" it is no character.
  KeywordMatcher a(Sjis("ア"));
  EXPECT_EQ(a.Find(Sjis("ボア")), 2u);
  EXPECT_EQ(a.Find(Sjis("ャ") + "A"), npos);
  EXPECT_EQ(a.Find(Sjis("ャャア")), 4u);
  // The 0x5C second byte of 表 is no backslash, and its 0x41 in ア no "A".
  EXPECT_EQ(KeywordMatcher("\\").Find(Sjis("表\\")), 2u);
  EXPECT_EQ(KeywordMatcher("a").Find(Sjis("アa")), 2u);
  // A keyword ending in a lone lead byte does not match the first half of
  // a character.
  EXPECT_EQ(KeywordMatcher("x\x83").Find(Sjis("xア") + "x\x83"), 3u);
}

TEST(KeywordMatcher, SecondBytesNeverFold) {
  // 0x83 0x61 is another character than ア (0x83 0x41).
  EXPECT_EQ(KeywordMatcher("\x83\x41").Find("\x83\x61"), npos);
  EXPECT_TRUE(KeywordMatcher("\x83\x41").MatchesAt("\x83\x41", 0));
  EXPECT_TRUE(KeywordMatcher("x\x83\x41y").MatchesAt("X\x83\x41Y", 0));
}

TEST(KeywordMatcher, FindsWhatAByteByByteSearchFinds) {
  // The scan starts from the keyword's rarest byte, which may stand anywhere
  // in it: every match, overlapping ones and ones at the text's edges, must
  // still come out first to last.
  const std::string text = "xxazaz AZAZAZ the quiz QUIZ zqz, " + Sjis("表示") + "z";
  const std::vector<std::string> keywords = {"azaz", "Quiz",           "z",   "zq", "the q",
                                             "QZ",   Sjis("示") + "Z", "xxa", ", "};
  test::WithEveryScanVectors([&] {
    for (const std::string& keyword : keywords) {
      SCOPED_TRACE(keyword);
      KeywordMatcher matcher(keyword);
      std::string folded_text = ToLowerAscii(text), folded_key = ToLowerAscii(keyword);
      for (size_t from = 0; from <= text.size(); ++from) {
        EXPECT_EQ(matcher.Find(text, from), folded_text.find(folded_key, from)) << from;
      }
    }
  });
}

TEST(KeywordMatcher, ScanAgreesWithAMatchAtEveryPosition) {
  // The scan looks at two of the keyword's bytes for many starts at once:
  // on long texts of letters in both cases, lead and second bytes (0x40 and
  // 0x61 are second bytes as well as "@" and "a") and UTF-8 sequences, at
  // every start and near the text's end, it finds what trying each position
  // in turn finds.
  struct Case {
    TextEncoding encoding;
    std::string alphabet;
  };
  const Case cases[] = {
      {TextEncoding::kShiftJis, "aAbB@x\x81\x83\x40\x61\xFC\n"},
      {TextEncoding::kUtf8, "aAbB@\xE3\x81\x82\x83\xC3\xA9\n"},
  };
  test::WithEveryScanVectors([&] {
    std::mt19937 random(11);
    for (const Case& c : cases) {
      for (int round = 0; round < 200; ++round) {
        std::string text;
        const size_t length = 20 + random() % 80;
        for (size_t i = 0; i < length; ++i) text += c.alphabet[random() % c.alphabet.size()];
        // Keywords cut from the text, their letters' case swapped at random,
        // so that most have matches, some of them overlapping.
        const size_t from = random() % (text.size() - 1);
        std::string keyword = text.substr(from, 1 + random() % 5);
        for (char& ch : keyword)
          if (random() % 2) ch = ch == FoldLower(ch) ? FoldUpper(ch) : FoldLower(ch);
        KeywordMatcher matcher(keyword, c.encoding);
        SCOPED_TRACE(testing::Message() << "round " << round << " keyword at " << from);
        for (size_t start = 0; start <= text.size(); ++start) {
          size_t walked = start;
          while (walked < text.size() && !matcher.MatchesAt(text, walked)) ++walked;
          ASSERT_EQ(matcher.Find(text, start), walked < text.size() ? walked : npos) << start;
        }
      }
    }
  });
}

TEST(KeywordMatcher, RepeatedAndSingleBytes) {
  // Keywords whose bytes are all the same, or a single byte, in texts longer
  // than one group of starts, with the match in the last possible place.
  const std::string hay(40, 'y');
  EXPECT_EQ(KeywordMatcher("zz").Find(hay + "zZ"), 40u);
  EXPECT_EQ(KeywordMatcher("zz").Find(hay + "z" + hay + "z"), npos);
  EXPECT_EQ(KeywordMatcher("Q").Find(hay + "q"), 40u);
  EXPECT_EQ(KeywordMatcher("@").Find(hay + "\x81@@"), 42u);
  EXPECT_EQ(KeywordMatcher("zzz").Find(hay + "zz"), npos);
}

TEST(KeywordMatcherUtf8, MatchesOnUtf8CharacterBoundaries) {
  // "ぁ" is E3 81 81, "い" E3 81 84: the bytes 81 84 inside "い" are no
  // character, nor is the tail of a four-byte one.
  KeywordMatcher tail("\x81\x84", kUtf8);
  EXPECT_EQ(tail.Find("い"), npos);
  EXPECT_EQ(tail.Find("い\x81\x84"), 3u);  // stray bytes are characters of their own
  KeywordMatcher word("日本", kUtf8);
  EXPECT_EQ(word.Find("これは日本語"), 9u);
  // Letters fold; multi-byte characters compare exactly.
  EXPECT_EQ(KeywordMatcher("MAN ページ", kUtf8).Find("the man ページ"), 4u);
  EXPECT_EQ(KeywordMatcher("ａ", kUtf8).Find("Ａａ"), 3u);
}

TEST(TextCluster, KeywordHitsOnlyOnClusterBoundaries) {
  struct Case {
    const char* name;
    std::string keyword;
    std::string text;
    size_t hit;
  };
  const Case cases[] = {
      {"letter under a mark", "e", "cafe\u0301", npos},
      {"letter under a mark, then a plain one", "cafe", "cafe\u0301 cafe", 7},
      {"the letter with its mark", "e\u0301", "cafe\u0301", 3},
      {"a mark alone begins inside a cluster", "\u0301", "e\u0301", npos},
      {"emoji under a skin tone", "\U0001F44D", "\U0001F44D\U0001F3FD\U0001F44D", 8},
      {"half of a flag", "\U0001F1F5", "\U0001F1EF\U0001F1F5", npos},
      {"indicators across two flags", "\U0001F1F5\U0001F1EF",
       "\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5", npos},
      {"whole second flag", "\U0001F1EF\U0001F1F5", "\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5", 0},
      {"heart under emoji presentation", "\u2764", "\u2764\uFE0F", npos},
      {"member of a joined family", "\U0001F469", "\U0001F468\u200D\U0001F469\u200D\U0001F467",
       npos},
      {"kana before its sound mark, as in Shift-JIS", "ｶ", "ｶﾞ", 0},
      {"the sound mark on its own", "ﾞ", "ｶﾞ", 3},
      {"Japanese word", "日本", "これは日本語", 9},
      {"kana under a combining sound mark", "か", "か\u3099", npos},
      {"kana after a combining sound mark", "か", "\u3099か", 3},
      {"ideograph under a tone mark", "日", "日\u302A", npos},
      {"ideograph under a variation selector", "葛", "葛\U000E0100葛", 7},
      {"kana before a joiner", "ア", "ア\u200Dア", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeywordMatcher matcher(c.keyword, kUtf8);
    EXPECT_EQ(matcher.Find(c.text), c.hit);
    if (c.hit != npos) {
      EXPECT_TRUE(matcher.MatchesAt(c.text, c.hit));
    }
    // The Shift-JIS form of a text CP932 holds gives the same hit.
    std::string keyword_sjis, text_sjis;
    if (Utf8ToCp932(c.keyword, &keyword_sjis, false) && Utf8ToCp932(c.text, &text_sjis, false)) {
      const size_t sjis_hit = KeywordMatcher(keyword_sjis, kSjis).Find(text_sjis);
      EXPECT_EQ(sjis_hit == npos, c.hit == npos);
    }
  }
}

TEST(TextCluster, KeywordHitsAreWhereTheClusterRulesPutThem) {
  // Random Japanese text with the characters that join others (sound and
  // tone marks, accents, joiners, selectors) among kana, ideographs, ASCII
  // and line ends: each hit is the first place where the bytes match and a
  // cluster ends on both sides.
  const std::string alphabet[] = {"a",      " ",      "\r",     "\n",     "フ",     "ァ",
                                  "イ",     "ル",     "日",     "本",     "、",     "\u3099",
                                  "\u302A", "\u0301", "\u200D", "\uFE0F", "\u309F", "\u303F",
                                  "\u9FFF", "\uA000", "ｶ",      "ﾞ"};
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> chars;
    for (int i = 0, n = 10 + static_cast<int>(random() % 40); i < n; ++i)
      chars.push_back(alphabet[random() % std::size(alphabet)]);
    std::string text;
    for (const std::string& c : chars) text += c;
    const size_t first = random() % chars.size();
    std::string keyword;
    for (size_t k = first; k < std::min(chars.size(), first + 1 + random() % 3); ++k)
      keyword += chars[k];
    const KeywordMatcher matcher(keyword, kUtf8);
    size_t expected = npos;
    for (size_t at = 0; at + keyword.size() <= text.size() && expected == npos; ++at)
      if (text.compare(at, keyword.size(), keyword) == 0 && IsClusterBoundary(kUtf8, text, at) &&
          IsClusterBoundary(kUtf8, text, at + keyword.size()))
        expected = at;
    ASSERT_EQ(matcher.Find(text), expected) << keyword << " in " << text;
  }
}

TEST(NameEscape, AKeywordWithAnEscapeFindsTheCharacterInUtf8Text) {
  KeywordMatchers matchers("&#xD55C;" + Sjis("語"));
  EXPECT_EQ(matchers.For(TextEncoding::kUtf8).Find("ab 한語 cd"), 3u);
  // A Shift-JIS text holds the character as its escape.
  EXPECT_EQ(matchers.For(TextEncoding::kShiftJis).Find("x &#xD55C;" + Sjis("語")), 2u);
}

// In UTF-8 text a character that CP932 writes the same as another finds
// both forms, typed as the one or the other, and a hit spans the form found
// (¢ is two bytes, ￠ three).
TEST(KeywordMatchers, Utf8TextFindsBothFormsOfOneCp932Pair) {
  struct {
    const char* typed;  // as the keyword comes in: an escape or CP932
    std::string text;
    size_t at, length;
  } cases[] = {
      {"&#x301C;", "full \uFF5E", 5, 3}, {"&#x301C;", "wave \u301C", 5, 3},
      {"&#x2212;", "a \uFF0D b", 2, 3},  {"&#x2016;", "\u2225", 0, 3},
      {"&#x00A2;", "100\uFFE0", 3, 3},   {"&#x00A3;", "\uFFE1 5", 0, 3},
      {"&#x00AC;", "x \u00AC", 2, 2},    {"&#x00A2;", "100\u00A2", 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const KeywordMatchers matchers(c.typed);
    const KeywordMatcher& utf8 = matchers.For(kUtf8);
    size_t length = 0;
    EXPECT_EQ(utf8.Find(c.text, 0, &length), c.at);
    EXPECT_EQ(length, c.length);
    EXPECT_TRUE(utf8.MatchesAt(c.text, c.at));
  }
  // Typed in its CP932 pair (81 60 reads as U+FF5E), 〜 is found too.
  EXPECT_EQ(KeywordMatchers("\x81\x60").For(kUtf8).Find("a \u301C"), 2u);
  // Every form of a keyword with two such characters, the first hit first,
  // and only on cluster boundaries.
  const KeywordMatchers two_pairs("&#x301C;&#x00A2;");
  const KeywordMatcher& two = two_pairs.For(kUtf8);
  EXPECT_EQ(two.Find("\uFF5E\u00A2 \u301C\uFFE0"), 0u);
  EXPECT_EQ(two.Find("x \u301C\uFFE0"), 2u);
  EXPECT_EQ(two.Find("\uFF5E\uFFE0\u0301 \u301C\u00A2"), 9u);
  EXPECT_EQ(two.Find("\uFF5E \u00A2"), std::string_view::npos);
  // A Shift-JIS text keeps its one pair.
  EXPECT_EQ(KeywordMatchers("&#x301C;").For(TextEncoding::kShiftJis).Find("a \x81\x60"), 2u);
}

}  // namespace
}  // namespace hx
