// The encoding-aware text layer: detection, walks, widths and cuts, checked
// on the same text in both encodings.
#include "text.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "encoding.h"
#include "sjis.h"
#include "tests/support/sandbox.h"
#include "text_cluster.h"

namespace hx {
namespace {

using test::Sjis;
constexpr auto kSjis = TextEncoding::kShiftJis;
constexpr auto kUtf8 = TextEncoding::kUtf8;
constexpr size_t npos = std::string_view::npos;

TEST(TextDetection, DecidesPerText) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding expected;
  };
  // The mixed rows fit one bad byte for every four good sequences: 日本語のページ gives seven good
  // sequences against the single E9, so UTF-8 holds, while one あ against the two bad bytes 82 A0
  // does not. C3 A9 is a valid two-byte sequence but also a pair of half-width kana, so it proves
  // nothing by itself. In the last two rows the cut sequence counts neither way.
  const Case cases[] = {
      {"empty", "", kSjis},
      {"ascii only", "plain text\n", kSjis},
      {"byte-order mark alone", "\xEF\xBB\xBF", kUtf8},
      {"byte-order mark before broken bytes", "\xEF\xBB\xBF\x82\xA0", kUtf8},
      {"utf-8 japanese", "UTF-8 の日本語ページ\n", kUtf8},
      {"shift-jis japanese", Sjis("日本語のページ\n"), kSjis},
      {"shift-jis that looks like two-byte utf-8", "\xC3\xA9", kSjis},
      {"half-width kana", "\xB1\xB2", kSjis},
      {"overlong form", "\xC0\xAF", kSjis},
      {"utf-8 with one broken byte", "日本語のページ\xE9\n", kUtf8},
      {"surrogate", "\xED\xA0\x80", kSjis},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kSjis},
      {"one utf-8 character then broken bytes", "あ\x82\xA0", kSjis},
      {"sequence cut by the end of the head", "あい\xE3\x81", kUtf8},
      {"lone lead at the end, nothing before", "abc\xE3", kSjis},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectTextEncoding(c.bytes), c.expected) << c.name;
}

TEST(TextDetection, FirstNonAsciiByteAfterAnyAsciiRun) {
  // ASCII runs are stepped over several bytes at a time: the first other
  // byte decides wherever it stands in such a step.
  for (size_t run = 0; run <= 24; ++run) {
    SCOPED_TRACE(run);
    const std::string ascii(run, 'a');
    EXPECT_EQ(DetectTextEncoding(ascii + "日本"), kUtf8);
    EXPECT_EQ(DetectTextEncoding(ascii + Sjis("日本")), kSjis);
    // One good sequence stands against two bad bytes here, at each run length. The second run of
    // ASCII also moves the bad bytes to a new offset, so that they have to be found after a second
    // stretch of stepping.
    EXPECT_EQ(DetectTextEncoding(ascii + "あ" + ascii + "\x82\xA0"), kSjis);
  }
}

TEST(TextDetection, SettingOverridesDetection) {
  const std::string utf8 = "日本語";
  const std::string sjis = Sjis("日本語");
  struct Case {
    const char* line;
    EncodingChoice choice;
    TextEncoding of_utf8, of_sjis;
  };
  // The rows also carry what a line read from a file may have: a line end, leading blanks, and
  // either case in key and value.
  const Case cases[] = {
      {"encoding=sjis\r\n", EncodingChoice::kShiftJis, kSjis, kSjis},
      {"  ENCODING=UTF-8\n", EncodingChoice::kUtf8, kUtf8, kUtf8},
      {"encoding=Auto", EncodingChoice::kAuto, kUtf8, kSjis},
  };
  for (const Case& c : cases) {
    // The choice outlives a row, so each row starts from kAuto; otherwise a value left by the row
    // before could pass for this one's.
    SetEncodingChoice(EncodingChoice::kAuto);
    EXPECT_TRUE(ApplyEncodingConfigLine(c.line)) << c.line;
    EXPECT_EQ(CurrentEncodingChoice(), c.choice) << c.line;
    EXPECT_EQ(EncodingOfText(utf8), c.of_utf8) << c.line;
    EXPECT_EQ(EncodingOfText(sjis), c.of_sjis) << c.line;
  }
  // Unknown values and other keys leave the setting alone.
  SetEncodingChoice(EncodingChoice::kUtf8);
  // The choice was set to kUtf8 first, so a refused line that fell back to kAuto would show below.
  // "xencoding=sjis" checks that the key has to match from its start and not merely occur in the
  // line.
  for (const char* line :
       {"encoding=euc", "encoding=utf16", "encoding=", "editor=vi", "xencoding=sjis"})
    EXPECT_FALSE(ApplyEncodingConfigLine(line)) << line;
  EXPECT_EQ(CurrentEncodingChoice(), EncodingChoice::kUtf8);
  // The choice is shared by the whole process; left at kUtf8 it would override detection in tests
  // that run later.
  SetEncodingChoice(EncodingChoice::kAuto);
}

// Character starts of `s` found by walking it with CharLength.
std::vector<size_t> WalkStarts(TextEncoding e, std::string_view s) {
  std::vector<size_t> starts;
  // The walk ends only because CharLength gives at least 1 at every offset, stray bytes included.
  for (size_t i = 0; i < s.size(); i += CharLength(e, s, i)) starts.push_back(i);
  return starts;
}

// Asks about each offset on its own, where WalkStarts goes from front to back; equal lists mean
// that a boundary can be judged from the middle of a text. For "aあb" offsets 2 and 3 must be
// refused, leaving 0, 1 and 4. The offset s.size() is not asked here, so callers check it apart.
std::vector<size_t> BoundaryStarts(TextEncoding e, std::string_view s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if (IsCharBoundary(e, s, i)) starts.push_back(i);
  return starts;
}

TEST(TextWalk, Utf8CharactersAndStrayBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<size_t> starts;
  };
  // A byte that belongs to no valid sequence is a character of one byte, and the walk resumes at
  // the very next byte. In E3 E3 81 82 the first E3 stands alone and the kana is still found at
  // offset 1; skipping the length the first lead promises would lose it.
  const Case cases[] = {
      {"ascii and kana", "aあb", {0, 1, 4}},
      {"four-byte character", "\xF0\x9F\x98\x80x", {0, 4}},
      {"stray continuation bytes",
       "\x80\x80"
       "a",
       {0, 1, 2}},
      {"lead cut by a space", "\xE3\x81 \x82", {0, 1, 2, 3}},
      {"lead at the end", "a\xE3\x81", {0, 1, 2}},
      {"overlong two-byte form", "\xC1\xBF", {0, 1}},
      {"encoded surrogate", "\xED\xA0\x80", {0, 1, 2}},
      {"valid after a broken one", "\xE3あ", {0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WalkStarts(kUtf8, c.text), c.starts) << c.name;
    EXPECT_EQ(BoundaryStarts(kUtf8, c.text), c.starts) << c.name;
    // The end of the text counts as a boundary, so a cut that keeps everything is a valid cut.
    EXPECT_TRUE(IsCharBoundary(kUtf8, c.text, c.text.size())) << c.name;
  }
}

TEST(TextWalk, EveryLeadAndSecondByteWalkAsUtf8procDecodes) {
  // Every byte pair, then two continuation bytes: the walk, the check and
  // (past ASCII, where a mark may join) the clusters take a sequence exactly
  // when utf8proc decodes one, of its length.
  for (int lead = 0; lead < 0x100; ++lead) {
    for (int second = 0; second < 0x100; ++second) {
      // Four bytes leave room for the longest sequence. E3 81 80 80 decodes as three bytes, F0 9F
      // 80 80 as four, and E0 80 80 80 as none, because E0 needs a second byte of at least A0.
      const std::string s = {static_cast<char>(lead), static_cast<char>(second), '\x80', '\x80'};
      utf8proc_int32_t cp = 0;
      const utf8proc_ssize_t decoded =
          utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data()), 4, &cp);
      // utf8proc reports an invalid sequence with a negative result; it becomes 0, which is what
      // Utf8SequenceLength returns for one. CharLength and ClusterLength must still advance, hence
      // the minimum of 1 below.
      const size_t expected = decoded > 0 ? static_cast<size_t>(decoded) : 0;
      SCOPED_TRACE(testing::Message() << std::hex << lead << " " << second);
      ASSERT_EQ(Utf8SequenceLength(s, 0), expected);
      ASSERT_EQ(CharLength(kUtf8, s, 0), std::max<size_t>(expected, 1));
      // With an ASCII lead the next bytes can be a combining mark: 61 CC 80 is "a" with U+0300,
      // one cluster of three bytes though the character has one. A stray byte takes no mark, so 80
      // CC 80 80 must still give 1.
      if (lead >= 0x80) {
        ASSERT_EQ(ClusterLength(kUtf8, s, 0), std::max<size_t>(expected, 1));
      }
    }
  }
}

TEST(TextWalk, ShiftJisKeepsItsWalk) {
  // 表 is 0x95 0x5C: its second byte is no backslash of its own.
  const std::string s = Sjis("表\\ア") + "\xB1";
  // The bytes are 95 5C, 5C, 83 41, B1: two-byte characters at 0 and 3, single bytes at 2 and 5.
  EXPECT_EQ(WalkStarts(kSjis, s), (std::vector<size_t>{0, 2, 3, 5}));
  // The byte 5C first occurs at offset 1, as the second half of 表; a plain byte search would stop
  // there and split the character.
  EXPECT_EQ(FindChar(kSjis, s, '\\'), 2u);
  EXPECT_EQ(FindLastChar(kSjis, Sjis("表"), '\\'), npos);
}

TEST(TextWidth, ColumnsAsTheScreenDrawsThem) {
  struct Case {
    const char* name;
    std::string utf8;
    size_t narrow, wide;  // on a terminal that draws ambiguous characters so
  };
  // The two widths differ only for ambiguous characters that CP932 holds as a double byte. That is
  // why é stays at 1 on either terminal, and why 한, wide in its own right, is 2 on both.
  const Case cases[] = {
      {"ascii", "abc", 3, 3},
      {"kanji", "日本", 4, 4},
      {"half-width kana", "ｱｲ", 2, 2},
      {"ideographic space", "\u3000", 2, 2},
      {"greek, in CP932 as double-byte", "α", 1, 2},
      {"box drawing, in CP932", "─", 1, 2},
      {"em dash, written as CP932's horizontal bar", "\u2014", 1, 2},
      {"circled number, in CP932", "①", 1, 2},
      {"latin accent, not in CP932 as double-byte", "é", 1, 1},
      {"combining mark", "e\u0301", 1, 1},
      {"emoji", "\U0001F600", 2, 2},
      {"hangul, not in CP932", "한", 2, 2},
      {"stray byte", "\xFF", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextWidth(kUtf8, c.utf8), c.narrow) << c.name;
    SetAmbiguousWide(true);
    EXPECT_EQ(TextWidth(kUtf8, c.utf8), c.wide) << c.name;
    // The setting is put back before the Shift-JIS check, which therefore runs with narrow
    // ambiguous characters and must still find α two columns wide.
    SetAmbiguousWide(false);
    std::string cp932;
    // The Shift-JIS form keeps the DOS layout, whatever the terminal.
    if (Utf8ToCp932(c.utf8, &cp932, false) && c.wide > 0) {
      EXPECT_EQ(TextWidth(kSjis, cp932), c.wide) << c.name;
    }
  }
}

TEST(TextWidth, AmbiguousSettingFromTheConfiguration) {
  EXPECT_TRUE(ApplyEncodingConfigLine("ambiguous=wide\r\n"));
  EXPECT_TRUE(AmbiguousWide());
  EXPECT_TRUE(AmbiguousWidthSet());
  // Both characters are ambiguous and held by CP932, so the pair takes 2 × 2 columns here and 2 ×
  // 1 once the setting is narrow.
  EXPECT_EQ(TextWidth(kUtf8, "○※"), 4u);
  // An unknown value is refused and leaves the earlier one standing, so the width is still wide on
  // the next line.
  EXPECT_FALSE(ApplyEncodingConfigLine("ambiguous=huge"));
  EXPECT_TRUE(AmbiguousWide());
  EXPECT_TRUE(ApplyEncodingConfigLine("  AMBIGUOUS=Narrow"));
  EXPECT_FALSE(AmbiguousWide());
  EXPECT_EQ(TextWidth(kUtf8, "○※"), 2u);
}

TEST(TextWidth, CutNeverSplitsACharacterOrCluster) {
  struct Case {
    const char* name;
    std::string utf8;
    size_t columns;
    std::string kept;
  };
  // A cluster is kept or dropped whole. The thumb with its skin tone counts 2 + 2 columns, so
  // after "ab" it needs 6, and 5 leaves just "ab". U+FE0F makes the heart two columns wide, so "a"
  // and the heart need 3. The half-width sound mark is the exception: Unicode lets it extend the
  // letter before it, but here it is a cluster of its own, as it fills its own column.
  const Case cases[] = {
      {"wide character at the edge", "ab日本", 3, "ab"},
      {"wide character fits", "ab日本", 4, "ab日"},
      {"ambiguous character counts one", "aαb", 2, "aα"},
      {"half-width kana at the edge", "abｱｲ", 3, "abｱ"},
      {"combining mark stays with its letter", "ae\u0301x", 2, "ae\u0301"},
      {"everything fits", "日本", 10, "日本"},
      {"nothing fits", "日", 1, ""},
      {"mark stays with its letter", "ae\u0301x", 1, "a"},
      {"skin-toned emoji too wide for the room", "ab\U0001F44D\U0001F3FDc", 5, "ab"},
      {"skin-toned emoji fits", "ab\U0001F44D\U0001F3FDc", 6, "ab\U0001F44D\U0001F3FD"},
      {"flag pair cut whole", "a\U0001F1EF\U0001F1F5", 2, "a"},
      {"emoji presentation takes two", "a\u2764\uFE0Fb", 2, "a"},
      {"emoji presentation fits", "a\u2764\uFE0Fb", 3, "a\u2764\uFE0F"},
      {"half-width sound mark takes its own column", "ｶﾞｷ", 1, "ｶ"},
  };
  for (const Case& c : cases) {
    const size_t cut = CutAtWidth(kUtf8, c.utf8, c.columns);
    EXPECT_EQ(c.utf8.substr(0, cut), c.kept) << c.name;
    // The cut must itself be a cluster start, or the end of the text; a cut inside a cluster would
    // be moved back by this call.
    EXPECT_EQ(ClusterStartAtOrBefore(kUtf8, c.utf8, cut), cut) << c.name;
    // On a terminal that draws ambiguous characters wide, the Shift-JIS form
    // is cut where the UTF-8 form is.
    std::string cp932;
    if (Utf8ToCp932(c.utf8, &cp932, false)) {
      // Shift-JIS text counts α as two columns, so the two forms can agree only while UTF-8 does
      // too: "aαb" at 2 columns keeps "aα" when narrow but "a" when wide.
      SetAmbiguousWide(true);
      const std::string wide_kept = c.utf8.substr(0, CutAtWidth(kUtf8, c.utf8, c.columns));
      SetAmbiguousWide(false);
      // Byte offsets differ between the encodings, so the kept texts are compared after conversion
      // and not the cuts.
      EXPECT_EQ(cp932.substr(0, CutAtWidth(kSjis, cp932, c.columns)), Sjis(wide_kept)) << c.name;
    }
  }
  SetAmbiguousWide(true);
  EXPECT_EQ(CutAtWidth(kUtf8, "aαb", 2), 1u);
  SetAmbiguousWide(false);
}

// Folding has to walk by character: lowering the 41 in 83 41 to 61 would turn ア into a different
// kana.
TEST(TextFold, FoldsSingleByteLettersOnly) {
  EXPECT_EQ(FoldLowerLetters(kUtf8, "MeMo Ａ"), "memo Ａ");
  // The A after a double-byte character folds.
  EXPECT_EQ(FoldLowerLetters(kSjis, Sjis("ア") + "A"), Sjis("ア") + "a");
  // A Shift-JIS second byte in the letter range is no letter: ア is 0x83 0x41.
  EXPECT_EQ(FoldLowerLetters(kSjis, Sjis("ア")), Sjis("ア"));
}

TEST(TextConvert, WritingFormsOfAText) {
  EXPECT_EQ(TextToUtf8(kSjis, Sjis("日本語")), "日本語");
  EXPECT_EQ(TextToShiftJis(kUtf8, "日本語"), Sjis("日本語"));
  // The conversion is all or nothing: one character or byte without a Shift-JIS form gives no text
  // at all, where ConvertForPage writes a substitute.
  EXPECT_EQ(TextToShiftJis(kUtf8, "한국"), std::nullopt);
  EXPECT_EQ(TextToShiftJis(kUtf8, "\xFF"), std::nullopt);
  // The converter drops the tag characters U+E0000-U+E007F without a word.
  EXPECT_EQ(TextToShiftJis(kUtf8, "a\U000E0041"), std::nullopt);
  EXPECT_FALSE(FitsShiftJis(kUtf8, "a\U000E0041"));
}

TEST(TextConvert, PiecesForAPageNeverLoseAnything) {
  struct Case {
    const char* name;
    TextEncoding from;
    std::string piece;
    TextEncoding to;
    std::string written;
  };
  // A byte that cannot be decoded goes into a UTF-8 page as a reference to DC00 plus its value, so
  // 80 becomes &#xDC80;. Those numbers are surrogates, which no real character has, so they cannot
  // be mistaken for text. An unassigned pair gives two references, 85 40 becoming DC85 and DC40,
  // but a lead before a space gives one and the space survives. In a Shift-JIS page the raw byte
  // is kept, and only characters the encoding lacks become references.
  const Case cases[] = {
      {"shift-jis kept byte for byte", kSjis, Sjis("表") + "\x80", kSjis, Sjis("表") + "\x80"},
      {"shift-jis into utf-8", kSjis, Sjis("表ｱ"), kUtf8, "表ｱ"},
      {"broken shift-jis byte into utf-8", kSjis, "a\x80", kUtf8, "a&#xDC80;"},
      {"unassigned pair into utf-8", kSjis, "\x85\x40", kUtf8, "&#xDC85;&#xDC40;"},
      {"lead byte before a byte no pair ends in", kSjis, "\x88 " + Sjis("表"), kUtf8,
       "&#xDC88; 表"},
      {"lead byte at the end into utf-8", kSjis, Sjis("表") + "\x88", kUtf8, "表&#xDC88;"},
      {"utf-8 into shift-jis", kUtf8, "日本", kSjis, Sjis("日本")},
      {"character shift-jis lacks", kUtf8, "a한\U0001F600", kSjis, "a&#xD55C;&#x1F600;"},
      {"tag character the converter drops", kUtf8, "\U000E0041b", kSjis, "&#xE0041;b"},
      {"stray utf-8 byte into shift-jis", kUtf8, "\xFF", kSjis, "\xFF"},
      {"stray utf-8 byte into utf-8", kUtf8, "x\xFF", kUtf8, "x&#xDCFF;"},
      {"utf-8 kept", kUtf8, "한", kUtf8, "한"},
      {"long utf-8 kept around stray bytes", kUtf8,
       "\x80" + std::string(20, 'a') + "日本\xE6\x97" + "b\xF0\x9F\x98\x80\xC0", kUtf8,
       "&#xDC80;" + std::string(20, 'a') + "日本&#xDCE6;&#xDC97;b\U0001F600&#xDCC0;"},
      {"cut sequence at the end into utf-8", kUtf8, "ab\xE6\x97", kUtf8, "ab&#xDCE6;&#xDC97;"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertForPage(c.from, c.piece, c.to), c.written) << c.name;

  PageEncodingChooser all_fit;
  all_fit.Add(kSjis, Sjis("表"));
  all_fit.Add(kUtf8, "日本");
  EXPECT_EQ(all_fit.result(), kSjis);
  // A chooser gathers what is added to it, so the second answer needs a fresh one. A single 한 is
  // enough to turn the page to UTF-8, although 表 came first.
  PageEncodingChooser one_does_not;
  one_does_not.Add(kSjis, Sjis("表"));
  one_does_not.Add(kUtf8, "한");
  EXPECT_EQ(one_does_not.result(), kUtf8);
}

TEST(TextConvert, ShiftJisPageFormIsTheConvertedTextWhereItFits) {
  // Where a text fits a Shift-JIS page, its form there is what the piece by
  // piece conversion writes; where it does not, there is none.
  const std::string fits[] = {
      "",
      "plain ascii \\ ~",
      "日本語のページ「一覧」ｱ",
      "―…※①",
      std::string(3000, 'x') + "表" + std::string(3000, 'y'),
  };
  for (const std::string& text : fits) {
    // The comparison below holds only for text that fits, so a text that does not ends the test
    // here.
    ASSERT_TRUE(FitsShiftJis(kUtf8, text)) << text;
    EXPECT_EQ(ShiftJisPageForm(kUtf8, text), ConvertForPage(kUtf8, text, kSjis)) << text;
  }
  // U+2014 converts, but reads back as U+2015.
  const std::string lacks[] = {"a한",      "\xFF",        "\u00A5",    "\u301C",
                               "a\u2014b", "a\U000E0041", "\U0001F600"};
  // The two functions must refuse the same texts. FF shows how this differs from ConvertForPage,
  // which would write that byte into a Shift-JIS page unchanged.
  for (const std::string& text : lacks) {
    EXPECT_FALSE(FitsShiftJis(kUtf8, text)) << text;
    EXPECT_EQ(ShiftJisPageForm(kUtf8, text), std::nullopt) << text;
  }
  // Shift-JIS text is held as it is, a broken byte too.
  EXPECT_EQ(ShiftJisPageForm(kSjis, Sjis("表") + "\x80"), Sjis("表") + "\x80");
}

TEST(TextWidth, PairDecodesAreThoseOfEachPairDecodedAlone) {
  // One flag for each code point up to 10FFFF, filled below by decoding every pair separately.
  std::vector<bool> decoded(0x110000);
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      // The loops run over whole ranges that also contain bytes which are no lead, such as the
      // half-width kana A1 to DF, or no trail, such as 7F.
      if (!IsSjisLead(static_cast<unsigned char>(lead)) ||
          !IsSjisTrail(static_cast<unsigned char>(trail)))
        continue;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      std::string utf8;
      if (Cp932ToUtf8(std::string_view(pair, 2), &utf8, false) && !utf8.empty() &&
          Utf8SequenceLength(utf8, 0) == utf8.size())
        decoded[Utf8CodePointAt(utf8, 0)] = true;
    }
  }
  size_t count = 0;
  for (uint32_t cp = 0; cp < 0x110000; ++cp) {
    // Checks both ways, so a code point that no pair yields must be refused. This is about
    // decoding alone: U+2014 is written as the pair of U+2015 but never read back from it, so it
    // is false here although Cp932HoldsDoubleByte accepts it.
    ASSERT_EQ(SomeCp932PairDecodesTo(cp), decoded[cp]) << std::hex << cp;
    count += decoded[cp] ? 1 : 0;
  }
  // If every conversion failed, the table would be empty and could agree with an equally empty
  // answer; the floor rules that out.
  EXPECT_GT(count, 7000u);  // the pairs decoded at all
}

TEST(TextWidth, CodePointsGetTheirWidthsWhicheverIsAskedFirst) {
  // Widths are worked out on first use, from several threads at once here,
  // each asking in its own order: every answer is the character's own.
  struct Case {
    uint32_t code_point;
    bool cp932_pair;
    int width;  // with ambiguous characters one column wide
  };
  const Case cases[] = {
      {0x65E5, true, 2},   // 日
      {0x3042, true, 2},   // あ
      {0xFF71, false, 1},  // ｱ, a single byte in CP932
      {0x03B1, true, 1},   // α: ambiguous, a pair in CP932
      {0x2015, true, 1},   // ―
      {0x2014, true, 1},   // —, which the converter writes as the pair of ―
      {0x00E9, false, 1},  // é: CP932 lacks it
      {0x0301, false, 0},  // a combining mark
      {0xD55C, false, 2},  // 한
      {0x00A5, false, 1},  // ¥, which CP932 folds into the backslash byte
  };
  std::vector<std::thread> threads;
  // The threads only count mismatches; the loop after the join repeats the checks on one thread
  // and names the code point that is wrong.
  std::atomic<int> wrong{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (size_t k = 0; k < std::size(cases); ++k) {
        // Seven and the ten rows share no factor, so each thread visits every row once, starting
        // at row t: thread 1 takes 1, 8, 5, 2, 9, 6, 3, 0, 7, 4. With a row count divisible by 7
        // the stride would skip rows.
        const Case& c = cases[(k * 7 + static_cast<size_t>(t)) % std::size(cases)];
        if (Utf8CodePointWidth(c.code_point) != c.width ||
            Cp932HoldsDoubleByte(c.code_point) != c.cp932_pair)
          ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8CodePointWidth(c.code_point), c.width) << std::hex << c.code_point;
    EXPECT_EQ(Cp932HoldsDoubleByte(c.code_point), c.cp932_pair) << std::hex << c.code_point;
  }
  // A terminal set for East Asian text draws the ambiguous ones CP932 holds wide.
  const bool was = AmbiguousWide();
  SetAmbiguousWide(true);
  EXPECT_EQ(Utf8CodePointWidth(0x03B1), 2);
  // é is ambiguous in Unicode too, but CP932 has no double byte for it, so the setting leaves it
  // at one column.
  EXPECT_EQ(Utf8CodePointWidth(0x00E9), 1);
  SetAmbiguousWide(was);
}

TEST(WrapAtWidth, LineEndsBeforeACharacterThatWouldCrossTheEdge) {
  const std::string kanji = "\x93\xfa";  // a double-byte character
  // The same character as 93 FA: three bytes instead of two, but two columns in both encodings, so
  // wrapping has to count columns and not bytes.
  const std::string utf8_wide = "\xe6\x97\xa5";
  struct Case {
    const char* name;
    TextEncoding encoding;
    std::string text;
    size_t columns, start;
    std::string wrapped;
  };
  // After "abc" a double-byte character would reach column 5 of 4, so the break goes before it;
  // after "ab" it ends exactly at 4 and stays. A start column of 2 leaves room for two letters in
  // the first row. On a screen one column wide a character that can never fit still gets a row to
  // itself, with no empty row before the first.
  const Case cases[] = {
      {"fits", TextEncoding::kShiftJis, "abcd", 4, 0, "abcd"},
      {"one row more", TextEncoding::kShiftJis, "abcdef", 4, 0, "abcd\nef"},
      {"many rows", TextEncoding::kShiftJis, "abcdefghij", 4, 0, "abcd\nefgh\nij"},
      {"a double-byte character goes whole to the next row", TextEncoding::kShiftJis,
       "abc" + kanji + "d", 4, 0, "abc\n" + kanji + "d"},
      {"one that ends on the edge stays", TextEncoding::kShiftJis, "ab" + kanji + "d", 4, 0,
       "ab" + kanji + "\nd"},
      {"the same in UTF-8", TextEncoding::kUtf8, "abc" + utf8_wide, 4, 0, "abc\n" + utf8_wide},
      {"own line ends start a row again", TextEncoding::kShiftJis, "ab\ncdefg", 4, 0,
       "ab\ncdef\ng"},
      {"a later start column", TextEncoding::kShiftJis, "abcd", 4, 2, "ab\ncd"},
      {"no width: unchanged", TextEncoding::kShiftJis, "abcdef", 0, 0, "abcdef"},
      {"a screen narrower than a character", TextEncoding::kShiftJis, kanji + kanji, 1, 0,
       kanji + "\n" + kanji},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapAtWidth(c.encoding, c.text, c.columns, c.start), c.wrapped);
  }
}

}  // namespace
}  // namespace hx
