// Clusters of the text layer: what is drawn as one character, its width,
// the cuts that never split it, in both encodings.
#include "text_cluster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoding.h"
#include "tests/support/cluster_reference.h"
#include "tests/support/sandbox.h"
#include "text.h"

namespace hx {
namespace {

using test::Sjis;
constexpr auto kSjis = TextEncoding::kShiftJis;
constexpr auto kUtf8 = TextEncoding::kUtf8;
constexpr size_t npos = std::string_view::npos;

struct Cluster {
  std::string text;
  int width;
  bool operator==(const Cluster&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cluster& c) {
  return out << "[" << c.text << " " << c.width << "]";
}

// The clusters of `s` walked from its start, each checked against the
// boundary test at every byte it covers.
std::vector<Cluster> ClustersOf(TextEncoding encoding, const std::string& s) {
  std::vector<Cluster> clusters;
  for (size_t i = 0; i < s.size();) {
    const size_t length = ClusterLength(encoding, s, i);
    EXPECT_TRUE(IsClusterBoundary(encoding, s, i)) << "at " << i;
    for (size_t inside = i + 1; inside < i + length; ++inside)
      EXPECT_FALSE(IsClusterBoundary(encoding, s, inside)) << "at " << inside;
    clusters.push_back({s.substr(i, length), ClusterWidth(encoding, s, i)});
    i += length;
  }
  return clusters;
}

TEST(TextCluster, ClustersAndTheirWidths) {
  struct Case {
    const char* name;
    std::string utf8;
    std::vector<Cluster> clusters;
  };
  const Case cases[] = {
      {"decomposed e acute",
       "cafe\u0301!",
       {{"c", 1}, {"a", 1}, {"f", 1}, {"e\u0301", 1}, {"!", 1}}},
      {"emoji with skin tone: each drawn two wide",
       "\U0001F44D\U0001F3FD",
       {{"\U0001F44D\U0001F3FD", 4}}},
      {"zero-width-joined family",
       "\U0001F468\u200D\U0001F469\u200D\U0001F467",
       {{"\U0001F468\u200D\U0001F469\u200D\U0001F467", 6}}},
      {"flag pair, then a lone indicator",
       "\U0001F1EF\U0001F1F5\U0001F1FA",
       {{"\U0001F1EF\U0001F1F5", 2}, {"\U0001F1FA", 1}}},
      {"wavy dash with emoji presentation", "\u3030\uFE0F", {{"\u3030\uFE0F", 2}}},
      {"heart: one column, two with emoji presentation",
       "\u2764\u2764\uFE0F",
       {{"\u2764", 1}, {"\u2764\uFE0F", 2}}},
      {"hangul jamo syllable", "\u1100\u1161\u11A8x", {{"\u1100\u1161\u11A8", 2}, {"x", 1}}},
      {"half-width kana and sound marks stand alone",
       "ｶﾞﾊﾟ",
       {{"ｶ", 1}, {"ﾞ", 1}, {"ﾊ", 1}, {"ﾟ", 1}}},
      // The joiner after the mark joins the mark, and no emoji before it.
      {"sound mark between emoji and a joiner",
       "\U0001F469ﾞ\u200D\U0001F467",
       {{"\U0001F469", 2}, {"ﾞ\u200D", 1}, {"\U0001F467", 2}}},
      // Ambiguous characters take one column, as most terminals draw them.
      {"CP932 characters", "日本α─①", {{"日", 2}, {"本", 2}, {"α", 1}, {"─", 1}, {"①", 1}}},
      {"mark on a CP932 character", "α\u0301", {{"α\u0301", 1}}},
      {"line end: two controls, as in Shift-JIS", "a\r\n", {{"a", 1}, {"\r", 1}, {"\n", 1}}},
      {"stray byte, then a lone mark", "\xFF\u0301", {{"\xFF", 1}, {"\u0301", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClustersOf(kUtf8, c.utf8), c.clusters);
    // The Shift-JIS form walks alike, every character a cluster, in the DOS
    // layout: a double-byte character two columns. A terminal that draws
    // ambiguous characters wide gives the UTF-8 form those columns too.
    std::string cp932;
    if (!Utf8ToCp932(c.utf8, &cp932, false)) continue;
    std::vector<Cluster> expected;
    for (const Cluster& cluster : c.clusters)
      expected.push_back({Sjis(cluster.text), static_cast<int>(Sjis(cluster.text).size())});
    EXPECT_EQ(ClustersOf(kSjis, cp932), expected);
    SetAmbiguousWide(true);
    std::vector<Cluster> wide = ClustersOf(kUtf8, c.utf8);
    SetAmbiguousWide(false);
    for (Cluster& cluster : wide) cluster.text = Sjis(cluster.text);
    EXPECT_EQ(wide, expected);
  }
}

TEST(TextCluster, ClusterWidthsAndStarts) {
  EXPECT_EQ(TextWidth(kUtf8, "a\U0001F1EF\U0001F1F5\u2764\uFE0F"), 5u);
  EXPECT_EQ(ClusterStartAtOrBefore(kUtf8, "ae\u0301", 3), 1u);
  // A presentation selector with no character before it takes no column.
  EXPECT_EQ(TextWidth(kUtf8, "\uFE0Fa"), 1u);
}

// The clusters, widths and boundaries of `s` are those utf8proc finds asking
// about every pair of characters.
void ExpectReferenceClusters(const std::string& s) {
  std::vector<bool> starts(s.size() + 1, false);
  starts[s.size()] = true;
  for (const reference::Cluster& c : reference::Utf8Clusters(s)) {
    starts[c.start] = true;
    const ClusterSpan span = ClusterAt(kUtf8, s, c.start);
    ASSERT_EQ(span.length, c.length) << "cluster at " << c.start << " of " << s;
    ASSERT_EQ(span.width, c.width) << "cluster at " << c.start << " of " << s;
  }
  for (size_t i = 0; i <= s.size(); ++i)
    ASSERT_EQ(IsClusterBoundary(kUtf8, s, i), starts[i]) << "at " << i << " of " << s;
  size_t width = 0;
  for (const reference::Cluster& c : reference::Utf8Clusters(s))
    width += static_cast<size_t>(c.width);
  ASSERT_EQ(TextWidth(kUtf8, s), width) << s;
}

// Every code point after and before characters of each kind the shortcuts
// treat differently: ASCII, Latin, kana, ideographs, a prefix, an emoji and
// its joiner, a regional indicator, Hangul jamo and syllables, a mark, CJK
// punctuation and one of its marks, a full-width form, an ideograph of
// extension A.
TEST(ClusterShortcuts, AgreeWithUtf8procForEveryCodePoint) {
  const std::string neighbours[] = {
      "a",      "\u00E9",     "\u3042",           "\u6F22",     "\uFF76",
      "\u0600", "\U0001F468", "\U0001F468\u200D", "\U0001F1EF", "\u1100",
      "\uAC00", "\u0301",     "\u0915\u094D",     "\u3001",     "\uFF01",
      "\u3400", "\u302A"};
  for (uint32_t cp = 0xA0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    // Outside the planes of text and emoji and the tags, one code point in
    // 64 is enough.
    const bool sampled =
        cp >= 0x10000 && (cp < 0x1F000 || cp > 0x1FFFF) && (cp < 0xE0000 || cp > 0xE01FF);
    if (sampled && cp % 64 != 0) continue;
    std::string c;
    AppendUtf8(cp, &c);
    for (const std::string& n : neighbours) {
      ExpectReferenceClusters(n + c + "a");
      ExpectReferenceClusters(c + n + "\u3042");
    }
  }
}

}  // namespace
}  // namespace hx
