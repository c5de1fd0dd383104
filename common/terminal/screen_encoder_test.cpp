// Screen text: CP932 to terminal bytes on the one-byte-one-column grid.
#include "screen_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding.h"
#include "text.h"

namespace hx {
namespace {

const std::string kStandIn = "\xEF\xBF\xBD";

struct EncodeCase {
  const char* name;
  std::string cp932;
  std::string utf8;
};

TEST(ScreenEncoder, KeepsTwoColumnsPerDoubleByteCharacter) {
  const EncodeCase cases[] = {
      {"ascii", "abc", "abc"},
      {"kanji", "\x8a\xbf\x8e\x9a", "漢字"},
      {"hyou with its 0x5C second byte", "\x95\x5c", "表"},
      {"half-width kana", "\xb1\xdf", "ｱﾟ"},
      {"hiragana", "\x82\xa0", "あ"},
      {"full-width letter", "\x82\x60", "Ａ"},
      {"circle, ambiguous", "\x81\x9b", "○ "},
      {"box drawing, ambiguous",
       "\x84\x9f"
       "x",
       "─ x"},
      {"greek, ambiguous", "\x83\xbf", "α "},
      {"cyrillic, ambiguous", "\x84\x40", "А "},
      {"circled one, ambiguous", "\x87\x40", "① "},
      {"wave dash, wide", "\x81\x60", "～"},
      {"ideographic space", "\x81\x40", "　"},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenEncoder encoder(true);
    EXPECT_EQ(encoder.Encode(c.cp932), c.utf8);
    EXPECT_EQ(encoder.Flush(), "");
  }
}

TEST(ScreenEncoder, ControlAndInvalidBytesBecomeOneStandInEach) {
  const EncodeCase cases[] = {
      {"line end, tab, bell pass", "a\nb\tc\a", "a\nb\tc\a"},
      {"escape", "a\x1b[2Jb", "a" + kStandIn + "[2Jb"},
      {"carriage return", "a\rb", "a" + kStandIn + "b"},
      {"carriage return of a line end", "a\r\nb\r", "a\r\nb" + kStandIn},
      {"nul", std::string("a\0b", 3), "a" + kStandIn + "b"},
      {"delete", "\x7f", kStandIn},
      {"bytes that start nothing", "\x80\xa0\xfd\xfe\xff",
       kStandIn + kStandIn + kStandIn + kStandIn + kStandIn},
      {"lead before a blank", "\x8a x", kStandIn + " x"},
      {"lead before a control byte", "\x8a\x1b", kStandIn + kStandIn},
      {"unassigned pair", "\x85\x40", kStandIn + kStandIn},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenEncoder encoder(true);
    EXPECT_EQ(encoder.Encode(c.cp932), c.utf8);
  }
}

TEST(ScreenEncoder, HoldsALeadByteAcrossCalls) {
  ScreenEncoder encoder(true);
  EXPECT_EQ(encoder.Encode("a\x95"), "a");
  EXPECT_EQ(encoder.Encode("\x5c"
                           "b"),
            "表b");
  EXPECT_EQ(encoder.Encode("\x95"), "");
  EXPECT_EQ(encoder.Encode(""), "");
  EXPECT_EQ(encoder.Flush(), kStandIn);
  EXPECT_EQ(encoder.Encode("\x5c"), "\\");
}

TEST(ScreenEncoder, WithoutUtf8BytesPassButControlBytesDoNot) {
  ScreenEncoder encoder(false);
  EXPECT_EQ(encoder.Encode("\x95\x5c\xb1\n\x1b"
                           "a\x7f"),
            "\x95\x5c\xb1\n?a?");
  EXPECT_EQ(encoder.Flush(), "");
}

// UTF-8 text is drawn on the same grid as its CP932 form: whatever CP932
// holds takes the same columns, whatever it does not takes its own width.
// UTF-8 text goes out as it is, each character the width the terminal
// gives it; Shift-JIS text keeps its DOS layout, an ambiguous character
// widened by a blank unless the terminal draws it wide.
TEST(ScreenEncoderUtf8, UnicodeWidthsForUtf8AndTheDosLayoutForShiftJis) {
  struct Case {
    const char* name;
    std::string text, from_utf8, from_cp932;
  };
  const Case cases[] = {
      {"kanji", "漢字", "漢字", "漢字"},
      {"half-width kana", "ｱﾟ", "ｱﾟ", "ｱﾟ"},
      {"greek, ambiguous", "α", "α", "α "},
      {"box drawing, ambiguous", "─x", "─x", "─ x"},
      {"ideographic space", "　", "　", "　"},
      {"accented latin, one column", "é", "é", ""},
      {"hangul, wide", "한", "한", ""},
      {"escape", "a\x1b[2J", "a" + kStandIn + "[2J", "a" + kStandIn + "[2J"},
      {"C1 control", "\xC2\x9B", kStandIn, ""},
      {"stray bytes", "\x80\xFF", kStandIn + kStandIn, ""},
      {"broken then valid", "\xE3あ", kStandIn + "あ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenEncoder encoder(true);
    EXPECT_EQ(encoder.EncodeUtf8(c.text), c.from_utf8);
    EXPECT_EQ(encoder.Flush(), "");
    std::string cp932;
    if (Utf8ToCp932(c.text, &cp932, false) && !c.from_cp932.empty()) {
      ScreenEncoder sjis(true);
      EXPECT_EQ(sjis.Encode(cp932), c.from_cp932);
    }
  }
  // A terminal that draws ambiguous characters wide needs no blank.
  SetAmbiguousWide(true);
  ScreenEncoder wide(true);
  EXPECT_EQ(wide.Encode("\x83\xBF\x84\x9F"
                        "x"),
            "α─x");
  SetAmbiguousWide(false);
}

TEST(ScreenEncoderUtf8, HoldsACutSequenceAcrossCalls) {
  ScreenEncoder encoder(true);
  EXPECT_EQ(encoder.EncodeUtf8("a\xE8\xA1"), "a");
  EXPECT_EQ(encoder.EncodeUtf8("\xA8"
                               "b"),
            "表b");
  EXPECT_EQ(encoder.EncodeUtf8("\xE8"), "");
  EXPECT_EQ(encoder.Flush(), kStandIn);
  EXPECT_EQ(encoder.EncodeUtf8("\xA1"), kStandIn);
}

TEST(ScreenEncoderUtf8, WithoutUtf8TerminalWritesCp932) {
  ScreenEncoder encoder(false);
  // What CP932 cannot hold becomes one stand-in per column.
  EXPECT_EQ(encoder.EncodeUtf8("表ｱ한é\n"), "\x95\x5c\xb1???\n");
}

}  // namespace
}  // namespace hx
