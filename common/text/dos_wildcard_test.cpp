#include "dos_wildcard.h"

#include <gtest/gtest.h>

namespace hx {
namespace {

TEST(DosWildcardMatch, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.name);
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.match);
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
