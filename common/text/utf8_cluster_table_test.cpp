// The table of common UTF-8 characters against the break rules and
// utf8proc: wherever the table settles a cluster, and wherever a run of it
// stops, the answer is the rules' own, for every code point.
#include "utf8_cluster_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/cluster_reference.h"
#include "tests/support/every_scan_vectors.h"
#include "text.h"
#include "text_cluster.h"

namespace hx {
namespace {

constexpr auto kUtf8 = TextEncoding::kUtf8;

void ExpectRunAgrees(std::string_view s, size_t pos, long limit, size_t readable = 0) {
  ASSERT_TRUE(reference::TableRunAgreesWithRules(s, pos, limit, readable))
      << "limit " << limit << " from " << pos << " of " << s << " readable " << readable;
}

// The table's answer at every character start of `s` is the rules' one.
void ExpectClustersAgree(std::string_view s) {
  for (size_t i = 0; i < s.size(); i += CharLength(kUtf8, s, i)) {
    const ClusterSpan table = Utf8TableClusterAt(s, i);
    if (table.length == 0) continue;
    const ClusterSpan rules = ClusterAtByRules(kUtf8, s, i);
    ASSERT_EQ(table.length, rules.length) << "at " << i << " of " << s;
    ASSERT_EQ(table.width, rules.width) << "at " << i << " of " << s;
  }
}

std::string Utf8Of(uint32_t cp) {
  std::string s;
  AppendUtf8(cp, &s);
  return s;
}

class AmbiguousWidthForTest {
 public:
  explicit AmbiguousWidthForTest(bool wide) { SetAmbiguousWide(wide); }
  ~AmbiguousWidthForTest() { SetAmbiguousWide(was_); }

 private:
  bool was_ = AmbiguousWide();
};

// Every code point before and after characters of the kinds the table and
// the rules treat apart (kana, an ideograph, CJK punctuation, a full- and a
// half-width form, ASCII, marks of each script, a sound mark, a joiner, a
// selector), with ambiguous characters drawn narrow and wide.
TEST(Utf8ClusterTable, ClustersAgreeWithTheRulesForEveryCodePoint) {
  const std::string neighbours[] = {"a",      "\u3042", "\u6F22", "\u3001", "\uFF01",
                                    "\uFF76", "\u0301", "\u302A", "\u3099", "\uFF9E",
                                    "\u200D", "\uFE0F", "\u00E9", "\u3000"};
  for (const bool wide : {false, true}) {
    const AmbiguousWidthForTest ambiguous(wide);
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      // Beyond the Basic Multilingual Plane the table answers for no
      // character: one code point in 256 shows that it stays out.
      if (cp >= 0x10000 && cp % 256 != 0) continue;
      const std::string c = Utf8Of(cp);
      for (const std::string& n : neighbours) {
        ExpectClustersAgree(n + c + "a");
        ExpectClustersAgree(c + n);
      }
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

// Every code point of the Basic Multilingual Plane at each place in a block
// of the vector walk (its first bytes, its last, across its end, the last
// bytes of the text), after ASCII and after kana, with limits inside and
// past the text.
TEST(Utf8ClusterTable, RunsAgreeWithTheRulesForEveryCodePoint) {
  test::WithEveryScanVectors([] {
    for (uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      const std::string c = Utf8Of(cp);
      for (const std::string& before : {std::string(), std::string(29, 'a'), std::string(31, 'a'),
                                        "\u3042\u6F22\u3001" + std::string(22, 'b')}) {
        const std::string s = before + c + "\u3044a" + c + std::string(40, 'x') + c;
        for (const long limit : {2L, 31L, 33L, 1000L}) ExpectRunAgrees(s, 0, limit);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  });
}

// Texts of each kind the reformatter meets, walked from every cluster start
// with many limits: emoji and their modifiers, flags, marks, selectors,
// half-width kana and sound marks, ambiguous characters, tabs, controls,
// stray and cut bytes.
TEST(Utf8ClusterTable, RunsAgreeWithTheRulesOnMixedText) {
  const std::vector<std::string> texts = {
      "\u65E5\u672C\u8A9E\u306E\u6587\u3002ASCII text, then \u30AB\u30BF\u30AB\u30CA\u3001",
      "e\u0301\u3042\u3099\u304B\u309A\u3000\u302A\uFF76\uFF9E\uFF8A\uFF9F",
      "\U0001F1EF\U0001F1F5\U0001F468\u200D\U0001F469\u2764\uFE0F\U0001F44D\U0001F3FD\u845B"
      "\U000E0100",
      "\u03B1\u0416\u2500\u25CB\u203B\u00A7\u00D7\u00B0\u2014\u2026 \u00E9",
      "tab\there\x01\x7F\xE3\x81 \x80\xFF\xE3\xE3\x81\x82\xED\xA0\x80\xC0\xAF",
      "\u303F\u3040\u3097\u3098\u4DC0\u4DFF\u3105\uFF00\uFF01\uFF60\uFF61\uFFE0\uFFE6\uFFE7",
      std::string(40, 'x') + "\u6F22\u0301" + std::string(35, '\xE3'),
      "\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053\u3055\u3057\u3059\u305B"
      "\u305D\u305F\u3061\u3064\u3066\u3068\u306A\u306B\u306C\u306D\u306E\xE3\x81",
  };
  test::WithEveryScanVectors([&] {
    for (const bool wide : {false, true}) {
      const AmbiguousWidthForTest ambiguous(wide);
      for (const std::string& text : texts) {
        for (const std::string& s : {text, text + text + text}) {
          for (size_t pos = 0; pos < s.size(); pos += ClusterAtByRules(kUtf8, s, pos).length) {
            for (long limit = 1; limit <= 80; ++limit) ExpectRunAgrees(s, pos, limit);
            if (testing::Test::HasFatalFailure()) return;
          }
          // The bytes after a text read with it change nothing: every
          // start of `s` walked with the rest of `s` readable.
          for (size_t size = 0; size <= s.size(); ++size) {
            for (const long limit : {1L, 2L, 33L, 80L})
              ExpectRunAgrees(std::string_view(s).substr(0, size), 0, limit, s.size());
            if (testing::Test::HasFatalFailure()) return;
          }
        }
      }
    }
  });
}

// The map of a text against the walk: every range it calls plain has the
// columns the table's walk gives it, every run over such a range stops
// where the walk stops, and every line end is the next LF. Lines of plain
// text, of cut and stray bytes, marks, tabs and controls, at each offset in
// the map's words.
// The plain ranges as defined, character by character: printable ASCII and
// the common characters of two columns that begin with E3-E9, each whole in
// the range (the full-width forms after EF are left to the walk).
bool PlainByCharacters(std::string_view s, size_t from, size_t to) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = from; i < to;) {
    if (p[i] >= 0x20 && p[i] < 0x7F) {
      ++i;
    } else if (to - i >= 3 && p[i] != 0xEF &&
               utf8_table::CommonThreeByteWidth(p + i, to - i) == 2) {
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

TEST(Utf8PlainMap, AgreesWithTheTableRun) {
  const std::vector<std::string> lines = {
      "\u65E5\u672C\u8A9E\u306E\u6587\u3002ASCII text \u30AB\u30BF\u30AB\u30CA\u3001\u3000",
      "e\u0301\u3042\u3099 \u302A\uFF76\uFF01 tab\tx\x01\x7F \u4DC0\u3040\u3097\u303F",
      "\xE3\x81 \x80\xFF\xE3\xE3\x81\x82\xED\xA0\x80\xC0\xAF \U0001F600 \u00E9",
      std::string(70, 'a') + "\u6F22\u5B57" + std::string(3, 'b') + "\u3042\u3044\u3046",
      "",
      "\u3042",
      "\xE3\x81\x82\xE3\x81",
      "\x82\x81\x82 continuation bytes first"};
  bool saw_plain = false;
  for (size_t offset = 0; offset < 66; ++offset) {
    std::string text(offset, 'z');
    for (const std::string& line : lines) text += line + "\r\n" + line + "\n";
    text += lines[0];
    Utf8PlainMap map;
    map.Build(text);
    for (size_t from = 0; from <= text.size(); ++from) {
      const size_t lf = text.find('\n', from);
      ASSERT_EQ(map.NextLineEnd(from), lf == std::string::npos ? text.size() : lf);
      if (from < text.size() && (from == 0 || text[from - 1] == '\n')) {
        // A line start: its line in one step, with and without its CR.
        for (const bool cr_lf : {false, true}) {
          const Utf8PlainMap::Line line = map.LineAt(from, cr_lf);
          const size_t end = map.NextLineEnd(from);
          const bool cr = cr_lf && end < text.size() && end > from && text[end - 1] == '\r';
          ASSERT_EQ(line.end, end) << from;
          ASSERT_EQ(line.stop, cr ? end - 1 : end) << from;
          ASSERT_EQ(line.columns, map.Columns(from, line.stop)) << from << " " << cr_lf;
        }
      }
      for (size_t to = from; to <= std::min(text.size(), from + 90); to += 1 + to % 3) {
        const long columns = map.Columns(from, to);
        if (Utf8PlainMap::Available()) {
          ASSERT_EQ(columns >= 0, PlainByCharacters(text, from, to)) << from << " " << to;
        }
        if (columns < 0) continue;
        saw_plain = saw_plain || to - from > 8;
        const std::string_view range = std::string_view(text).substr(0, to);
        long walked = 0;
        ASSERT_EQ(Utf8TableRun(range, from, &walked, 100000), to) << from << " " << to;
        ASSERT_EQ(columns, walked) << "from " << from << " to " << to;
        for (const long limit : {1L, 2L, 3L, 33L, 63L, 64L, 65L, 80L}) {
          long by_map = 1, by_walk = 1;
          const size_t stop = map.Run(from, to, &by_map, limit);
          ASSERT_EQ(stop, Utf8TableRun(range, from, &by_walk, limit)) << from << " " << limit;
          ASSERT_EQ(by_map, by_walk) << "from " << from << " to " << to << " limit " << limit;
        }
      }
    }
  }
  EXPECT_EQ(saw_plain, Utf8PlainMap::Available());
}

}  // namespace
}  // namespace hx
