// Well-formed UTF-8 runs, with each kind of vector scan, against the
// character-by-character rule.
#include "utf8_runs.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "tests/support/every_scan_vectors.h"
#include "text.h"

namespace hx {
namespace {

size_t ByCharacter(std::string_view s, size_t from) {
  while (from < s.size() && Utf8SequenceLength(s, from) > 0) from += Utf8SequenceLength(s, from);
  return from;
}

TEST(Utf8Runs, EndsWhereTheFirstCharacterIsNotWellFormed) {
  const std::string kana = "日本語のテキストです。";  // 33 bytes: chunks end inside characters
  struct Case {
    std::string text;
    size_t expected;
  };
  const Case cases[] = {
      {"", 0},
      {kana + kana + kana, 3 * kana.size()},
      {kana + "ascii \xC3\xA9 " + kana, 2 * kana.size() + 9},
      {kana + kana + "\xFF" + kana, 2 * kana.size()},
      {kana + kana + "\x80", 2 * kana.size()},
      {kana + kana + "\xE6\x97", 2 * kana.size()},               // cut by the end
      {kana + kana + "\xE6\x97" + "a" + kana, 2 * kana.size()},  // cut by the next byte
      {kana + kana + "\xC0\xAF", 2 * kana.size()},               // overlong
      {kana + kana + "\xE0\x80\x80", 2 * kana.size()},           // overlong three bytes
      {kana + kana + "\xED\xA0\x80", 2 * kana.size()},           // surrogate
      {kana + "\xE0\xA0\x80\xED\x9F\xBF" + kana, 2 * kana.size() + 6},
      {kana + "\xF0\x9F\x98\x80" + kana + "\xF4\x90\x80\x80", 2 * kana.size() + 4},
      {std::string(40, 'x') + "\xE6" + std::string(40, 'y'), 40},
  };
  test::WithEveryScanVectors([&] {
    for (const Case& c : cases) {
      EXPECT_EQ(Utf8WellFormedRunEnd(c.text, 0), c.expected) << c.text;
      EXPECT_EQ(ByCharacter(c.text, 0), c.expected) << c.text;
    }
    // A start past the end of a long text is given back: no byte past it is read.
    const std::string long_text = kana + kana + kana;
    EXPECT_EQ(Utf8WellFormedRunEnd(long_text, long_text.size() + 5), long_text.size() + 5);
  });
}

TEST(Utf8Runs, RandomTextsEndAsTheCharacterRuleSays) {
  // Mostly well-formed pieces, now and then a broken one, at every start.
  const std::string pieces[] = {"a",
                                " ",
                                "\r\n",
                                "\xC3\xA9",
                                "日",
                                "本",
                                "ｱ",
                                "\xEF\xBF\xBF",
                                "\xF0\x9F\x98\x80",
                                "\xE0\xA0\x80",
                                "\xED\x9F\xBF",
                                "\xE6\x97",
                                "\x80",
                                "\xFF",
                                "\xED\xA0\x80",
                                "\xC1\xBF"};
  std::mt19937 random(2027);
  test::WithEveryScanVectors([&] {
    for (int round = 0; round < 300; ++round) {
      std::string text;
      const int length = static_cast<int>(random() % 120);
      for (int k = 0; k < length; ++k) {
        const size_t which = random() % 100 < 97 ? random() % 11 : 11 + random() % 5;
        text += pieces[which];
      }
      for (size_t from = 0; from <= text.size(); from = ByCharacter(text, from) + 1)
        ASSERT_EQ(Utf8WellFormedRunEnd(text, from), ByCharacter(text, from)) << text << " " << from;
    }
  });
}

// A fault at every place around the 32- and 64-byte steps of the vector
// check, after ASCII and after kana (whose characters straddle the steps):
// the run ends where the character walk says, and the whole text is found
// not well-formed, while the same text without the fault is.
TEST(Utf8Runs, AFaultAtEveryPlaceAroundTheStepsIsFoundThere) {
  const std::string faults[] = {"\xFF",
                                "\x80",
                                "\xE6\x97"
                                "a",
                                "\xED\xA0\x80",
                                "\xC0\xAF",
                                "\xF0\x9F\x98"
                                "a",
                                "\xF4\x90\x80\x80",
                                "\xE0\x80\x80"};
  test::WithEveryScanVectors([&] {
    for (const std::string filler : {"a", "\u65E5", "\u00E9"}) {
      for (size_t before = 0; before < 140; ++before) {
        std::string head;
        while (head.size() < before) head += filler;
        std::string tail;
        while (tail.size() < 70) tail += filler;
        const std::optional<Utf8Form> clean = CheckUtf8Form(head + tail);
        if (clean) {
          ASSERT_TRUE(clean->well_formed) << before;
          ASSERT_EQ(clean->any_long, filler.size() == 3) << before;
        }
        for (const std::string& fault : faults) {
          for (const std::string& text : {head + fault + tail, head + fault}) {
            ASSERT_EQ(Utf8WellFormedRunEnd(text, 0), head.size()) << before << " " << text;
            if (const std::optional<Utf8Form> form = CheckUtf8Form(text)) {
              ASSERT_FALSE(form->well_formed) << before << " " << text;
            }
          }
        }
        // A sequence cut by the end of the text.
        ASSERT_EQ(Utf8WellFormedRunEnd(head + "\xE6\x97", 0), head.size()) << before;
      }
    }
  });
}

}  // namespace
}  // namespace hx
