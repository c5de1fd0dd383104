// Screen text: CP932 to terminal bytes on the one-byte-one-column grid.
#include <gtest/gtest.h>

#include <string>

#include "common/encoding.h"

namespace hx {
namespace {

// U+FFFD takes three bytes in UTF-8 but one terminal column, so one of them replaces one CP932
// byte without shifting the text after it.
const std::string kStandIn = "\xEF\xBF\xBD";

struct EncodeCase {
  const char* name;
  std::string cp932;
  std::string utf8;
};

TEST(ScreenEncoder, KeepsTwoColumnsPerDoubleByteCharacter) {
  // Where the expected text ends in an added space, the character is drawn one column wide but
  // came from two bytes: 0x81 0x9B gives U+25CB, which is in no wide range, so Encode pads it to
  // two columns.
  const EncodeCase cases[] = {
      {"ascii", "abc", "abc"},
      {"kanji", "\x8a\xbf\x8e\x9a", "漢字"},
      {"hyou with its 0x5C second byte", "\x95\x5c", "表"},
      {"half-width kana", "\xb1\xdf", "ｱﾟ"},
      {"hiragana", "\x82\xa0", "あ"},
      {"full-width letter", "\x82\x60", "Ａ"},
      {"circle, ambiguous", "\x81\x9b", "○ "},
      {"box drawing, ambiguous", "\x84\x9f" "x", "─ x"},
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
    // An empty flush proves that no lead byte was left held after complete text.
    EXPECT_EQ(encoder.Flush(), "");
  }
}

TEST(ScreenEncoder, ControlAndInvalidBytesBecomeOneStandInEach) {
  const EncodeCase cases[] = {
      {"line end, tab, bell pass", "a\nb\tc\a", "a\nb\tc\a"},
      {"escape", "a\x1b[2Jb", "a" + kStandIn + "[2Jb"},
      {"carriage return", "a\rb", "a" + kStandIn + "b"},
      {"nul", std::string("a\0b", 3), "a" + kStandIn + "b"},
      {"delete", "\x7f", kStandIn},
      {"bytes that start nothing", "\x80\xa0\xfd\xfe\xff", kStandIn + kStandIn + kStandIn +
                                                               kStandIn + kStandIn},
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
  // The literal is split because "b" would otherwise be read as a further hex digit of the escape.
  EXPECT_EQ(encoder.Encode("\x5c" "b"), "表b");
  EXPECT_EQ(encoder.Encode("\x95"), "");
  // An empty call takes the held byte up, finds nothing after it and holds it again, so Flush
  // still has it to report.
  EXPECT_EQ(encoder.Encode(""), "");
  EXPECT_EQ(encoder.Flush(), kStandIn);
  // Flush has dropped the held 0x95; were it still there, this byte would complete a pair instead
  // of standing as a backslash.
  EXPECT_EQ(encoder.Encode("\x5c"), "\\");
}

TEST(ScreenEncoder, WithoutUtf8BytesPassButControlBytesDoNot) {
  ScreenEncoder encoder(false);
  // In this mode lead bytes go out at once and are not held, which is why the flush below is
  // empty.
  EXPECT_EQ(encoder.Encode("\x95\x5c\xb1\n\x1b" "a\x7f"), "\x95\x5c\xb1\n?a?");
  EXPECT_EQ(encoder.Flush(), "");
}

}  // namespace
}  // namespace hx
