// Tests of the streaming reformatter on texts held in memory.
#include "reformatter/reformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_text.h"
#include "encoding.h"
#include "tests/support/every_scan_vectors.h"
#include "tests/support/sandbox.h"
#include "text_cluster.h"

namespace hx::reformatter {
namespace {

using hx::test::Sjis;

struct Case {
  const char* name;
  int width;
  int tab_size;
  std::string input;     // UTF-8, converted to Shift-JIS
  std::string expected;  // UTF-8, "\n" line ends
};

const std::vector<Case>& LayoutCases() {
  static const std::vector<Case> cases = {
      {"example: full stop hung at the break", 10, 8, "あいうえお。かきくけこさしす",
       "あいうえお。\nかきくけこ\nさしす"},
      {"empty lines one for one", 10, 8, "abc\n\n\ndef", "abc\n\n\ndef"},
      {"empty lines at the start", 10, 8, "\n\nabc", "\n\nabc"},
      {"brief lines joined without a space", 10, 8, "abc\ndef\nghijklm", "abcdefghij\nklm"},
      {"indented lines begin a new line, tab from column 0", 20, 8, "abc\n\tx\n  y",
       "abc\n        x\n  y"},
      {"tab in a joined line expands by the output column", 20, 8, "abcde\nf\tg", "abcdef  g"},
      {"tab size 4", 20, 4, "ab\tc", "ab  c"},
      {"tab may carry the line past the width", 10, 8, "abcdefghi\tx", "abcdefghi       \nx"},
      {"double-byte character begun in the last column stays", 5, 8, "abcdあいう", "abcdあ\nいう"},
      {"ideographic space begins a paragraph", 10, 8, "abc\n　def", "abc\n　def"},
      {"ideographic space hung at a break", 4, 8, "abcd　e", "abcd　\ne"},
      {"only one character hung at each break", 4, 8, "abcd。。e", "abcd。\n。e"},
      {"opening bracket is not hung", 3, 8, "abc「de", "abc\n「d\ne"},
      {"hung character that ends the input line", 4, 8, "abcd。\nef", "abcd。\nef"},
      {"line of exactly the width, then an empty line", 3, 8, "abc\n\ndef", "abc\n\ndef"},
      {"line of exactly the width, then a joined line", 3, 8, "abc\ndef", "abc\ndef"},
      {"full line meets a no-line-start character on the next input line", 3, 8, "abc\n。d",
       "abc。\nd"},
      {"half-width kana take one column", 3, 8, "ｱｲｳｴ", "ｱｲｳ\nｴ"},
      {"nothing after the last input line", 10, 8, "abc\n", "abc"},
      {"paragraph ended by an empty line at the end", 10, 8, "abc\n\n", "abc\n\n"},
      {"width 1", 1, 8, "abあ", "a\nb\nあ"},
      {"empty input", 10, 8, "", ""},
      // Long ASCII runs, with a tab, a kana or a kanji inside or at their end.
      {"ASCII run cut at the width", 19, 8, "abcdefghijklmnopqrstuvwxyz0123456789",
       "abcdefghijklmnopqrs\ntuvwxyz0123456789"},
      {"tab after nine ASCII bytes", 30, 8, "abcdefghi\tj", "abcdefghi       j"},
      {"tab among the first eight bytes", 30, 4, "abcdef\tghijklmno", "abcdef  ghijklmno"},
      {"kanji after eight ASCII bytes", 10, 8, "abcdefgh漢字", "abcdefgh漢\n字"},
      {"half-width kana inside an ASCII run", 12, 8, "abcdeｱfghijklmn", "abcdeｱfghijk\nlmn"},
      // 字 is 8E 9A: both bytes could lead, so only counting from a sure
      // character start tells a tab or the width where a character begins.
      {"tab after characters whose bytes could all lead", 20, 8, "字字字\tx", "字字字  x"},
      {"width inside such a character", 3, 8, "字字字", "字字\n字"},
      {"width just after such a character", 4, 8, "字字字", "字字\n字"},
  };
  return cases;
}

TEST(Reformat, LayoutCases) {
  for (const Case& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReformatText(Sjis(c.input), c.width, c.tab_size), Sjis(c.expected));
  }
}

// The UTF-8 form of each text breaks where its Shift-JIS form does.
TEST(ReformatUtf8, LayoutCasesBreakAsTheShiftJisForm) {
  for (const Case& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReformatText(c.input, c.width, c.tab_size, TextEncoding::kUtf8), c.expected);
  }
}

TEST(ReformatUtf8, WidthsOfCharactersOnlyUnicodeHas) {
  const Case cases[] = {
      {"ambiguous character takes two columns", 4, 8, "abcα", "abcα"},
      {"wide character CP932 lacks takes two", 4, 8, "한글한", "한글\n한"},
      {"one-column character CP932 lacks", 3, 8, "éééé", "ééé\né"},
      {"combining mark stays with its letter", 2, 8, "ae\u0301b", "ae\u0301\nb"},
      {"ideographic space begins a paragraph", 10, 8, "abc\n\u3000d", "abc\n\u3000d"},
      {"stray byte: one column, kept", 2, 8,
       "a\xFF"
       "b",
       "a\xFF\nb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReformatText(c.input, c.width, c.tab_size, TextEncoding::kUtf8), c.expected);
  }
}

TEST(ReformatUtf8, NoLineStartCharactersInUnicodeForm) {
  const std::string chars = "　、。，．〃々）］」』ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
  int count = 0;
  for (size_t i = 0; i < chars.size(); i += 3, ++count) {
    const std::string c = chars.substr(i, 3);
    SCOPED_TRACE(c);
    EXPECT_TRUE(IsNoLineStartUtf8(c, 0));
    EXPECT_EQ(ReformatText("ab" + c + "d", 2, 8, TextEncoding::kUtf8), "ab" + c + "\nd");
  }
  EXPECT_EQ(count, 29);
  EXPECT_FALSE(IsNoLineStartUtf8("「", 0));
  EXPECT_FALSE(IsNoLineStartUtf8("a", 0));
}

TEST(ReformatUtf8, NoLineStartCharactersAreThoseWhoseCp932FormIsOne) {
  // Every code point against its CP932 form from the converter.
  for (uint32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8, cp932;
    AppendUtf8(cp, &utf8);
    const bool expected =
        Utf8ToCp932(utf8, &cp932, false) && cp932.size() == 2 &&
        IsNoLineStart(static_cast<unsigned char>(cp932[0]), static_cast<unsigned char>(cp932[1]));
    ASSERT_EQ(IsNoLineStartUtf8(utf8, 0), expected) << std::hex << cp;
  }
}

// The chunk's map breaks plain lines as the cluster walk does: texts of
// ASCII, kana, ideographs, no-line-start characters, tabs and paragraph starts,
// with lines across the map's 64-byte windows, each vector kind against the
// walk of the narrowest, fed whole and in chunks, LF and CR LF.
TEST(ReformatUtf8, MapBreaksPlainLinesAsTheWalk) {
  const char* const pieces[] = {"a",  "bc",     " ",  "あ",   "漢",   "。", "、", "ッ",   "ょ",
                                "）", "\u3000", "\n", "\n\n", "\r\n", "\t", "é",  "xyz12"};
  uint32_t seed = 12345;
  const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  std::vector<std::string> texts;
  for (int t = 0; t < 60; ++t) {
    std::string text;
    const size_t length = 40 + next() % 400;
    while (text.size() < length) {
      // Mostly plain characters; other ones now and then.
      const size_t kinds = next() % 8 == 0 ? std::size(pieces) : std::size(pieces) - 2;
      text += pieces[next() % kinds];
    }
    texts.push_back(text);
  }
  const auto reformat = [](const std::string& text, int width, size_t chunk, bool dos) {
    std::string out;
    Reformatter reformatter(width, 4, &out, dos ? "\r\n" : "\n", TextEncoding::kUtf8);
    for (size_t i = 0; i < text.size(); i += chunk) {
      const std::string_view part = std::string_view(text).substr(i, chunk);
      dos ? reformatter.FeedDos(part) : reformatter.Feed(part);
    }
    reformatter.Finish(true);
    return out;
  };
  for (const std::string& text : texts) {
    for (int width : {1, 2, 3, 5, 8, 13, 77}) {
      for (bool dos : {false, true}) {
        SetScanVectorsForTesting(SupportedScanVectors().front());
        const std::string walked = reformat(text, width, text.size(), dos);
        hx::test::WithEveryScanVectors([&] {
          for (size_t chunk : {text.size(), size_t{7}, size_t{64}}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", chunk " << chunk
                                            << ", CR LF " << dos << ", text " << text);
            EXPECT_EQ(reformat(text, width, chunk, dos), walked);
          }
        });
      }
    }
  }
}

// Many plain lines, up to a piece long, whose output passes through the
// plain lines' stage many times over, with line ends of every length the
// stage must make room for: as the walk writes them.
TEST(ReformatUtf8, LongTextsOfPlainLinesAsTheWalk) {
  std::string text;
  uint32_t seed = 777;
  const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  while (text.size() < 120000) {
    const size_t length = next() % 4 == 0 ? next() % 1100 : next() % 90;
    for (size_t i = 0; i < length; i += 3)
      text += next() % 3 == 0 ? "漢" : next() % 2 ? "abc" : "。";
    text += next() % 16 == 0 ? "\n\n" : "\n";
  }
  for (const std::string& line_end :
       {std::string("\n"), std::string("\r\n"), std::string(40, '-') + "\n"}) {
    for (int width : {1, 7, 77}) {
      const auto reformat = [&](size_t chunk) {
        std::string out;
        Reformatter reformatter(width, 8, &out, line_end, TextEncoding::kUtf8);
        for (size_t i = 0; i < text.size(); i += chunk)
          reformatter.Feed(std::string_view(text).substr(i, chunk));
        reformatter.Finish(true);
        return out;
      };
      SetScanVectorsForTesting(SupportedScanVectors().front());
      const std::string walked = reformat(text.size());
      hx::test::WithEveryScanVectors([&] {
        for (size_t chunk : {text.size(), size_t{4096}}) {
          SCOPED_TRACE(testing::Message() << "width " << width << ", chunk " << chunk
                                          << ", line end of " << line_end.size());
          EXPECT_EQ(reformat(chunk), walked);
        }
      });
    }
  }
}

TEST(ReformatUtf8, CharacterAtAPieceCutStaysWhole) {
  // あ would cross byte 1023: it starts the second piece whole, at column
  // `before`, and fills the line up to the width or one past it.
  for (size_t before : {1021u, 1022u}) {
    SCOPED_TRACE(before);
    const std::string a(before, 'a');
    EXPECT_EQ(ReformatText(a + "あb", 1023, 8, TextEncoding::kUtf8), a + "あ\nb");
  }
}

TEST(ReformatUtf8, BreaksNeverSplitACluster) {
  const Case cases[] = {
      {"flag pair goes on whole", 3, 8, "ab\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8",
       "ab\U0001F1EF\U0001F1F5\n\U0001F1FA\U0001F1F8"},
      {"skin tone stays with its emoji", 5, 8, "a\U0001F44D\U0001F3FDb",
       "a\U0001F44D\U0001F3FD\nb"},
      // A cluster passes the width by one column at most, as a double-byte
      // character begun in the last column does; a wider one moves whole.
      {"emoji with skin tone one column past the width", 4, 8, "a\U0001F44D\U0001F3FDb",
       "a\U0001F44D\U0001F3FD\nb"},
      {"emoji with skin tone two columns past the width moves", 3, 8, "a\U0001F44D\U0001F3FDb",
       "a\n\U0001F44D\U0001F3FD\nb"},
      {"joined family in the last column moves", 20, 8,
       std::string(19, 'a') + "\U0001F468\u200D\U0001F469\u200D\U0001F467x",
       std::string(19, 'a') + "\n\U0001F468\u200D\U0001F469\u200D\U0001F467x"},
      {"wide character in the last column stays", 5, 8, "abcd\u6F22e", "abcd\u6F22\ne"},
      {"joined family stays together", 2, 8, "\U0001F468\u200D\U0001F469\u200D\U0001F467x",
       "\U0001F468\u200D\U0001F469\u200D\U0001F467\nx"},
      {"emoji presentation takes two columns", 3, 8, "a\u2764\uFE0Fbc", "a\u2764\uFE0F\nbc"},
      {"hangul jamo syllable is one wide character", 2, 8, "\u1100\u1161\u11A8x",
       "\u1100\u1161\u11A8\nx"},
      {"mark after a run of ASCII that fills the line", 8, 8, "abcdefge\u0301x",
       "abcdefge\u0301\nx"},
      {"no-line-start character hung with its mark", 2, 8, "ab\u3001\u0301c", "ab\u3001\u0301\nc"},
      // Runs of kana and ideographs are walked 32 bytes at a time: a mark
      // just past such a block still joins the character before it.
      {"sound mark after kana that ends a block of 32 bytes", 32, 8,
       std::string(31, 'a') + "\u304B\u3099b", std::string(31, 'a') + "\u304B\u3099\nb"},
      {"mark after the last byte of a block", 40, 8, std::string(32, 'a') + "\u0301\u6F22",
       std::string(32, 'a') + "\u0301\u6F22"},
      {"variation selector after an ideograph across a block's end", 32, 8,
       std::string(30, 'a') + "\u845B\U000E0100\u845Bx",
       std::string(30, 'a') + "\u845B\U000E0100\n\u845Bx"},
      {"half-width sound mark after kana in a run", 6, 8, "\u3042\u3044\uFF76\uFF9E\u3046x",
       "\u3042\u3044\uFF76\uFF9E\n\u3046x"},
  };
  hx::test::WithEveryScanVectors([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(ReformatText(c.input, c.width, c.tab_size, TextEncoding::kUtf8), c.expected);
    }
  });
  // Half-width sound marks are columns of their own in both forms.
  EXPECT_EQ(ReformatText("ｶﾞｷﾞ", 2, 8, TextEncoding::kUtf8), "ｶﾞ\nｷﾞ");
  EXPECT_EQ(ReformatText(hx::test::Sjis("ｶﾞｷﾞ"), 2, 8), hx::test::Sjis("ｶﾞ\nｷﾞ"));
}

TEST(ReformatUtf8, ClusterAtAPieceCutStaysWhole) {
  // e + U+0301 crosses byte 1023, or ends just after it with only the
  // mark's first byte in sight: the letter goes with its mark into the
  // second piece, which fills the line.
  for (size_t before : {1021u, 1022u}) {
    SCOPED_TRACE(before);
    const std::string a(before, 'a');
    EXPECT_EQ(ReformatText(a + "e\u0301b", static_cast<int>(before) + 1, 8, TextEncoding::kUtf8),
              a + "e\u0301\nb");
  }
}

TEST(Reformat, TheTwentyNineNoLineStartCharacters) {
  const std::string chars = Sjis("　、。，．〃々）］」』ぁぃぅぇぉっゃゅょァィゥェォッャュョ");
  ASSERT_EQ(chars.size(), 58u);
  for (size_t i = 0; i < chars.size(); i += 2) {
    std::string c = chars.substr(i, 2);
    SCOPED_TRACE(hx::test::Utf8(c));
    EXPECT_TRUE(IsNoLineStart(c[0], c[1]));
    EXPECT_EQ(ReformatText("ab" + c + "d", 2, 8), "ab" + c + "\nd");
  }
  int count = 0;
  for (int lead = 0x80; lead <= 0xFC; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail) count += IsNoLineStart(lead, trail);
  EXPECT_EQ(count, 29);
}

TEST(Reformat, LongLinesAreTakenInPiecesOf1023Bytes) {
  const std::string a1023(1023, 'a');
  // A line of exactly 1023 bytes is one piece: its line end adds no empty line.
  EXPECT_EQ(ReformatText(a1023 + "\nb", 5000, 8), a1023 + "b");
  // A longer line: the second piece is a line of its own, so a blank at its
  // start begins a new paragraph.
  EXPECT_EQ(ReformatText(a1023 + "a\nb", 5000, 8), a1023 + "ab");
  EXPECT_EQ(ReformatText(a1023 + " b", 5000, 8), a1023 + "\n b");
}

TEST(Reformat, LeadByteAtAPieceCutStaysWithItsSecondByte) {
  const std::string a1022(1022, 'a');
  const std::string a = Sjis("あ");
  EXPECT_EQ(ReformatText(a1022 + a + "b", 5000, 8), a1022 + a + "b");
  // The character starts the second piece at column 1022 and takes two columns.
  EXPECT_EQ(ReformatText(a1022 + a + "b", 1023, 8), a1022 + a + "\nb");
}

TEST(Reformat, BrokenShiftJisKeepsEveryByte) {
  // A lead byte that ends a line stands alone as one column.
  EXPECT_EQ(ReformatText("a\x82\nb", 10, 8),
            "a\x82"
            "b");
  EXPECT_EQ(ReformatText("a\x82\nbcdefghij", 3, 8),
            "a\x82"
            "b\ncde\nfgh\nij");
  // A lead byte takes the byte after it, whatever it is: the tab is not expanded.
  EXPECT_EQ(ReformatText("\x82\tz", 10, 8), "\x82\tz");
}

// A file's own bytes: CR LF is a line end, a lone CR is text. Every chunk
// size puts a chunk boundary inside each CR LF and each character once.
TEST(Reformat, DosTextFedInChunksOfAnySize) {
  const std::string a1022(1022, 'a');
  struct DosCase {
    const char* name;
    int width;
    TextEncoding encoding;
    std::string raw;       // Shift-JIS cases are written in UTF-8 and converted
    std::string expected;  // "\n" line ends
  } cases[] = {
      {"CR LF joins lines", 10, TextEncoding::kShiftJis, "abc\r\ndef\r\n", "abcdef"},
      {"empty lines and a last line without a line end", 10, TextEncoding::kShiftJis,
       "ab\r\n\r\n\r\ncd", "ab\n\n\ncd"},
      {"a lone CR and a CR before CR LF are text", 10, TextEncoding::kShiftJis, "a\rb\r\r\nc\r",
       "a\rb\rc\r"},
      {"double-byte characters cut at the width", 5, TextEncoding::kShiftJis,
       "abcdあ\r\nいうえおか\r\n", "abcdあ\nいうえ\nおか"},
      {"ASCII run longer than the width", 7, TextEncoding::kShiftJis, "abcdefghijklmnopqrst\r\nuv",
       "abcdefg\nhijklmn\nopqrstu\nv"},
      {"lines exactly at the width", 3, TextEncoding::kShiftJis, "abc\r\ndef\r\n\r\nghi\r\n",
       "abc\ndef\n\nghi"},
      {"tab between double-byte characters", 20, TextEncoding::kShiftJis, "字\t字\r\n",
       "字      字"},
      {"piece of 1023 bytes ending in a data CR", 5000, TextEncoding::kShiftJis, a1022 + "\r\r\nb",
       a1022 + "\rb"},
      {"piece of 1023 bytes before CR LF", 5000, TextEncoding::kShiftJis, a1022 + "a\r\nb",
       a1022 + "ab"},
      {"tabs on several lines, one in a line taken in two pieces", 5000, TextEncoding::kShiftJis,
       "ab\r\ncd\tef\r\n" + a1022 + "\tx\r\n字\tz\r\n",
       "abcd    ef" + a1022 + std::string(8, ' ') + "x字     z"},
      {"UTF-8: wide character at the break", 5, TextEncoding::kUtf8, "abcdあ\r\nいうえお\r\n",
       "abcdあ\nいうえ\nお"},
  };
  for (const DosCase& c : cases) {
    const bool sjis = c.encoding == TextEncoding::kShiftJis;
    const std::string raw = sjis ? Sjis(c.raw) : c.raw;
    const std::string expected = DosTextEncode(sjis ? Sjis(c.expected) : c.expected);
    for (size_t chunk : {1u, 2u, 3u, 4u, 5u, 7u, 1023u, 1024u, 4096u}) {
      SCOPED_TRACE(testing::Message() << c.name << ", chunk " << chunk);
      std::string out;
      Reformatter reformatter(c.width, 8, &out, "\r\n", c.encoding);
      for (size_t i = 0; i < raw.size(); i += chunk)
        reformatter.FeedDos(std::string_view(raw).substr(i, chunk));
      reformatter.Finish();
      EXPECT_EQ(out, expected);
    }
  }
}

TEST(Reformat, FeedingInChunksGivesTheSameResult) {
  std::string text =
      Sjis("吾輩は猫である。名前はまだ無い。\n\n\tどこで生れたか\nとんと見当がつかぬ。\n");
  text += std::string(1500, 'x') + Sjis("。、") + std::string(700, 'y') + "\n";
  text += std::string(1021, 'z') + Sjis("ッあ") + "\n" + Sjis("　段落") + "\n";
  for (int width : {7, 77, 1023}) {
    const std::string whole = ReformatText(text, width, 8);
    for (size_t chunk : {1u, 2u, 7u, 1000u, 1024u}) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", chunk " << chunk);
      std::string out;
      Reformatter reformatter(width, 8, &out);
      for (size_t i = 0; i < text.size(); i += chunk)
        reformatter.Feed(std::string_view(text).substr(i, chunk));
      reformatter.Finish();
      EXPECT_EQ(out, whole);
    }
    // With CR LF line ends the result is what a text-mode write of it stores.
    std::string crlf;
    Reformatter reformatter(width, 8, &crlf, "\r\n");
    reformatter.Feed(text);
    reformatter.Finish();
    EXPECT_EQ(crlf, DosTextEncode(whole));
  }
}

}  // namespace
}  // namespace hx::reformatter
