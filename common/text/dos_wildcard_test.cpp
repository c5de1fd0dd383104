/*
 * Holds the one-shot match and the prepared pattern to the same answers. A table of fixed results
 * runs through both, then a cross product of patterns and names compares one with the other, with
 * no expected values of its own. The fixed answers here and in the Shift-JIS cases are therefore
 * what ties that comparison to the DOS rules. A change to either matcher has to keep all three
 * tests passing.
 */
#include "dos_wildcard.h"

#include <gtest/gtest.h>

namespace hx {
namespace {

struct Case {
  const char* pattern;
  const char* name;
  bool match;
};
constexpr Case kCases[] = {
    {"*.*", "README", true},
    {"*.*", "a.hpt", true},
    {"*", "a.b.c", true},
    {"*.hpt", "A.HPT", true},
    {"*.HPT", "a.hpt", true},
    {"*.hpt", "a.txt", false},
    {"*.hpt", "hpt", false},
    {"a*", "abc", true},
    {"a*", "abc.txt", false},
    {"a*.*", "abc.txt", true},
    {"*.", "readme", true},
    {"*.", "a.txt", false},
    {"?.txt", "a.txt", true},
    {"?.txt", "ab.txt", false},
    {"a?.txt", "a.txt", true},
    {"a??", "ab", true},
    {"??", "abc", false},
    {"a*c.t*", "abbbc.txt", true},
    {"*b*", "abc", true},
    {"*b*", "acd", false},
    {"memo.hpt", "MEMO.HPT", true},
    {"memo", "memo.hpt", false},
    {"*.*", ".", true},
    {"*.*", "..", true},
    {"*.hpt", ".", false},
    {"*.git", ".git", true},
    {"x.*", "x", true},
    {"a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
};

TEST(DosWildcardMatch, Table) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.name);
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.match);
    // Built anew for each row, so the constructor's choice of path is tested too: "*.hpt" compares
    // only the extension, "a*c.t*" walks both parts.
    EXPECT_EQ(DosWildcard(c.pattern).Matches(c.name), c.match);
  }
}

// The prepared pattern takes short cuts for ASCII parts: every pattern
// against every name must give the answer of the walk by characters,
// names in Shift-JIS, with a second byte that is a letter or a wildcard,
// and half-width kana among them.
TEST(DosWildcard, AnswersAsTheMatchByCharactersDoes) {
  const std::string hyou = "\x95\x5C", a_kana = "\x83\x41", a_small = "\x83\x61";
  // 0x2A is "*" itself, here after a lead byte; 0xB1 and 0xB2 are one-byte kana. Being above 0x7F,
  // they keep a part off the ASCII walk.
  const std::string star_trail = "\x81\x2A", kana = "\xB1\xB2";
  // Near misses of the short cuts matter most: "*.TX?" has a wildcard in its extension, and
  // "**.TXT" has a base that is not exactly "*". "*.*.*" splits into "*.*" and "*", so it takes
  // "a.b.TXT" but not "a.txt".
  const std::string patterns[] = {"*",
                                  "*.*",
                                  "*.TXT",
                                  "*.txt",
                                  "F*.TXT",
                                  "f*.t?t",
                                  "?.TXT",
                                  "??.*",
                                  "*.",
                                  "*A*",
                                  "A*",
                                  "*.T*",
                                  "*X",
                                  "x.*",
                                  "*.*.*",
                                  "a?c",
                                  "*?*",
                                  "F00*1.TXT",
                                  "*" + a_kana,
                                  a_kana + "*.TXT",
                                  "?" + hyou + ".*",
                                  "*." + hyou,
                                  "*" + kana + "*",
                                  "*.?",
                                  "**.TXT",
                                  "*.TX?",
                                  "."};
  // The last name ends in a pair: "*.TX?" must take both its bytes with one "?", where a walk by
  // bytes would leave 0x41 over.
  const std::string names[] = {"F000001.TXT",
                               "f000001.txt",
                               "A.TXT",
                               "a.txt",
                               ".",
                               "..",
                               ".git",
                               "README",
                               "x",
                               "a.b.TXT",
                               "ab.TX",
                               "abc",
                               "AbC",
                               "x.",
                               "*.TXT",
                               "?.TXT",
                               "a*c",
                               hyou + ".TXT",
                               a_kana + ".TXT",
                               a_small + ".TXT",
                               "x" + a_kana,
                               "x" + a_small,
                               "A" + hyou + ".T",
                               star_trail + ".TXT",
                               "F" + kana + ".TXT",
                               kana,
                               "a." + hyou,
                               "F00" + hyou + "1.TXT",
                               "\x81.TXT",
                               "\xFF.TXT",
                               "name.\x83",
                               ".TXT",
                               "a.TXTX",
                               "a.TX" + a_kana};
  for (const std::string& pattern : patterns) {
    // One object serves every name, so a result that depended on an earlier name would show up
    // here.
    const DosWildcard prepared(pattern);
    for (const std::string& name : names) {
      SCOPED_TRACE(pattern + " vs " + name);
      EXPECT_EQ(prepared.Matches(name), DosWildcardMatch(pattern, name));
    }
  }
}

TEST(DosWildcardMatch, ShiftJisCharactersAreWhole) {
  // 表 (0x95 0x5C) and ア (0x83 0x41, whose second byte is "A").
  const std::string hyou = "\x95\x5C", a_kana = "\x83\x41", a_small = "\x83\x61";
  EXPECT_TRUE(DosWildcardMatch("?.txt", hyou + ".txt"));
  EXPECT_TRUE(DosWildcardMatch(hyou + "*", hyou + "x"));
  EXPECT_FALSE(DosWildcardMatch("??.txt", "a" + hyou + "b.txt"));
  // Folding letters must not make ア match ャ (0x83 0x61).
  EXPECT_FALSE(DosWildcardMatch(a_kana, a_small));
  EXPECT_TRUE(DosWildcardMatch(a_kana, a_kana));
}

}  // namespace
}  // namespace hx
