// Key decoding: terminal sequences to BIOS keys and BIOS keys to key codes.
#include "keys.h"

#include <gtest/gtest.h>

#include <string>

namespace hx {
namespace {

// Feeds fixed byte strings and keys to the decoder and compares what comes back, row by row.
// Decoder rows go through ExpectDecodes, which checks the match first and then, as far as the
// match gives them a meaning, the byte count and the key. Mouse reports, cut sequences and
// SequenceRestLength have loops of their own, since they check other results. KeyCodeReader rows
// are sequences, because a held 0x82 changes what the next key gives. A wrong `used` matters as
// much as a wrong key: it decides where the next decode starts.
struct DecodeCase {
  std::string bytes;
  bool final;
  KeyMatch match;
  // Compared only when `match` is kKey; the other rows fill these with zeros.
  int ch, scan;
  bool shift;
  size_t used;
};

// Runs one row. A failed ASSERT_EQ leaves only this helper, so the caller's loop still goes on to
// the next row.
void ExpectDecodes(const DecodeCase& c, int erase_byte = 0x7F) {
  SCOPED_TRACE(testing::PrintToString(c.bytes) + (c.final ? " final" : ""));
  // No row expects -1, so a decoder that returns kKey without writing the key fails here.
  BiosKey key{-1, -1, false};
  size_t used = 99;
  const KeyMatch match = DecodeTerminalKey(c.bytes, erase_byte, c.final, &key, &used);
  ASSERT_EQ(match, c.match);
  // A prefix has no length or key yet, so the row's `used` is not looked at.
  if (match == KeyMatch::kNeedMore) return;
  EXPECT_EQ(used, c.used);
  if (match == KeyMatch::kKey) {
    EXPECT_EQ(key.ch, c.ch);
    EXPECT_EQ(key.scan, c.scan);
    EXPECT_EQ(key.shift, c.shift);
  }
}

constexpr KeyMatch kKey = KeyMatch::kKey, kMore = KeyMatch::kNeedMore, kNot = KeyMatch::kNotKey;

// The count includes ESC, the introducer and the final byte: "ESC [ 1 5 ~" has two parameter
// bytes, so 2 + 2 + 1 = 5. The console's "ESC [ [ E" needs its own branch, because the second "["
// would otherwise pass as the final byte and leave "E" behind as a character. There the scan code
// is kF1 + 4, which is kF5.
TEST(DecodeTerminalKey, ExtendedKeysOfXtermAndLinuxConsole) {
  const DecodeCase cases[] = {
      {"\x1b[A", false, kKey, 0, scan::kUp, false, 3},
      {"\x1b[B", false, kKey, 0, scan::kDown, false, 3},
      {"\x1b[C", false, kKey, 0, scan::kRight, false, 3},
      {"\x1b[D", false, kKey, 0, scan::kLeft, false, 3},
      {"\x1bOA", false, kKey, 0, scan::kUp, false, 3},
      {"\x1bOD", false, kKey, 0, scan::kLeft, false, 3},
      {"\x1b[H", false, kKey, 0, scan::kHome, false, 3},
      {"\x1bOH", false, kKey, 0, scan::kHome, false, 3},
      {"\x1b[1~", false, kKey, 0, scan::kHome, false, 4},
      {"\x1b[7~", false, kKey, 0, scan::kHome, false, 4},
      {"\x1b[F", false, kKey, 0, scan::kEnd, false, 3},
      {"\x1bOF", false, kKey, 0, scan::kEnd, false, 3},
      {"\x1b[4~", false, kKey, 0, scan::kEnd, false, 4},
      {"\x1b[8~", false, kKey, 0, scan::kEnd, false, 4},
      {"\x1b[2~", false, kKey, 0, scan::kIns, false, 4},
      {"\x1b[3~", false, kKey, 0, scan::kDel, false, 4},
      {"\x1b[5~", false, kKey, 0, scan::kPgUp, false, 4},
      {"\x1b[6~", false, kKey, 0, scan::kPgDn, false, 4},
      {"\x1bOP", false, kKey, 0, scan::kF1, false, 3},
      {"\x1bOQ", false, kKey, 0, scan::kF2, false, 3},
      {"\x1bOS", false, kKey, 0, scan::kF4, false, 3},
      {"\x1b[11~", false, kKey, 0, scan::kF1, false, 5},
      {"\x1b[15~", false, kKey, 0, scan::kF5, false, 5},
      {"\x1b[17~", false, kKey, 0, scan::kF6, false, 5},
      {"\x1b[21~", false, kKey, 0, scan::kF10, false, 5},
      {"\x1b[23~", false, kKey, 0, scan::kF11, false, 5},
      {"\x1b[24~", false, kKey, 0, scan::kF12, false, 5},
      {"\x1b[[A", false, kKey, 0, scan::kF1, false, 4},
      {"\x1b[[B", false, kKey, 0, scan::kF2, false, 4},
      {"\x1b[[E", false, kKey, 0, scan::kF5, false, 4},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// The modifier is 1 plus a bit set, so 6 - 1 = 5 has the Shift bit while 5 - 1 = 4 and 3 - 1 = 2
// do not. In "ESC [ 3 ; 2 ~" the first number picks the key and the second the modifier. The rxvt
// form has no parameter; the lower-case letter itself means Shift.
TEST(DecodeTerminalKey, ModifiersSetShiftOnlyForShift) {
  const DecodeCase cases[] = {
      {"\x1b[1;2A", false, kKey, 0, scan::kUp, true, 6},
      {"\x1b[1;2B", false, kKey, 0, scan::kDown, true, 6},
      {"\x1b[1;6D", false, kKey, 0, scan::kLeft, true, 6},    // Ctrl+Shift
      {"\x1b[1;5A", false, kKey, 0, scan::kUp, false, 6},     // Ctrl
      {"\x1b[1;3C", false, kKey, 0, scan::kRight, false, 6},  // Alt
      {"\x1b[3;2~", false, kKey, 0, scan::kDel, true, 6},
      {"\x1b[1;2P", false, kKey, 0, scan::kF1, true, 6},
      {"\x1bO2P", false, kKey, 0, scan::kF1, true, 4},
      {"\x1b[a", false, kKey, 0, scan::kUp, true, 3},  // rxvt
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// One byte is taken per call, even when more wait: "ab" gives only "a", and 0x82 0x78 gives only
// 0x82. Joining the two is left to KeyCodeReader or the line editor.
TEST(DecodeTerminalKey, CharactersAndTheEraseByte) {
  const DecodeCase cases[] = {
      {"a", false, kKey, 'a', 0, false, 1},         {"ab", false, kKey, 'a', 0, false, 1},
      {"\x18", false, kKey, 24, 0, false, 1},       {"\r", false, kKey, 13, 0, false, 1},
      {"\t", false, kKey, 9, 0, false, 1},          {"\x7f", false, kKey, 8, 0, false, 1},
      {"\x08", false, kKey, 8, 0, false, 1},        {"\x82", false, kKey, 0x82, 0, false, 1},
      {"\x82\x78", false, kKey, 0x82, 0, false, 1},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
  // With ^H as the erase byte, 0x7F is a character of its own.
  ExpectDecodes({"\x7f", false, kKey, 127, 0, false, 1}, 0x08);
  // The result is 8 by either route, as kBackspace has the same value as the byte.
  ExpectDecodes({"\x08", false, kKey, 8, 0, false, 1}, 0x08);
}

TEST(DecodeTerminalKey, EscAloneOnlyAfterTheTimeout) {
  // "a" stands in a literal of its own because it is a hex digit and would be read as part of the
  // \x escape. In the ESC ESC [ A row only the first ESC is used, so the arrow sequence stays
  // whole for the next call.
  const DecodeCase cases[] = {
      {"\x1b", false, kMore, 0, 0, false, 0},
      {"\x1b", true, kKey, 27, 0, false, 1},
      {"\x1b"
       "a",
       false, kKey, 0, 0, false, 2},  // Alt+a: an extended key
      {"\x1b"
       "~",
       false, kKey, 0, 0, false, 2},
      {"\x1b\r", false, kKey, 27, 0, false, 1},
      {"\x1b\x1b[A", false, kKey, 27, 0, false, 1},
      {"\x1b[", false, kMore, 0, 0, false, 0},
      {"\x1b[1;", false, kMore, 0, 0, false, 0},
      {"\x1bO", false, kMore, 0, 0, false, 0},
      {"\x1b[[", false, kMore, 0, 0, false, 0},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// `used` is set before the parameters are parsed, so a refused sequence is still swallowed to its
// final byte. The run of nines is refused at its fifth digit, once the value has reached 9999, yet
// all 16 bytes count. With 0x03 inside, only the 3 bytes before it go, and Ctrl+C is decoded next.
TEST(DecodeTerminalKey, UnknownAndBrokenSequencesAreSwallowed) {
  const DecodeCase cases[] = {
      {"\x1b[99~", false, kNot, 0, 0, false, 5},
      {"\x1b[Z", false, kNot, 0, 0, false, 3},        // Shift+Tab
      {"\x1b[<0;10M", false, kNot, 0, 0, false, 8},   // a mouse report without its row
      {"\x1b[<0;0;5M", false, kNot, 0, 0, false, 9},  // column 0 does not exist
      {"\x1b[<0;1;2;3M", false, kNot, 0, 0, false, 11},
      {"\x1b[<0;1;2x", false, kNot, 0, 0, false, 9},
      {"\x1b[?1;2c", false, kNot, 0, 0, false, 7},  // a device attribute answer
      {"\x1bOz", false, kNot, 0, 0, false, 3},
      {"\x1b[[Z", false, kNot, 0, 0, false, 4},
      {"\x1b[12", true, kNot, 0, 0, false, 4},  // cut off by the timeout
      {"\x1bO", true, kNot, 0, 0, false, 2},
      {"\x1b[1\x03", false, kNot, 0, 0, false, 3},  // a control byte breaks it; kept
      {"\x1b[1;99999999999A", false, kNot, 0, 0, false, 16},
      {"\x1b[1;2;3A", false, kNot, 0, 0, false, 8},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// The length limit is tested before the check for a missing final byte, so both values of `final`
// give kCutSequence. Otherwise the 102 bytes here would ask for more input when `final` is false.
TEST(DecodeTerminalKey, EndlessSequenceIsCutOff) {
  for (bool final : {false, true}) {
    SCOPED_TRACE(final);
    std::string noise = "\x1b[" + std::string(100, '1');
    BiosKey key;
    size_t used = 0;
    ASSERT_EQ(DecodeTerminalKey(noise, 0x7F, final, &key, &used), KeyMatch::kCutSequence);
    // A count of 0 would leave a caller that drops `used` bytes at the same place.
    EXPECT_GT(used, 0u);
    EXPECT_LE(used, noise.size());
  }
}

TEST(SequenceRestLength, RunsToTheFinalByteOrTheFirstStrayByte) {
  const struct {
    const char* name;
    std::string bytes;
    size_t length;
    bool ended;
  } cases[] = {
      {"parameters only: all of them, not ended", "1;2;3", 5, false},
      {"the final byte is the last of it", "11;2~z", 5, true},
      {"a letter is a final byte", "1Az", 2, true},
      {"a control byte ends it and is kept", "11\x18z", 2, true},
      {"ESC ends it and is kept", "1\x1b[A", 1, true},
      {"a byte of a character ends it and is kept", "1\x82\xa0", 1, true},
      {"nothing", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected value, so the function has to write it, false
    // included.
    bool ended = !c.ended;
    EXPECT_EQ(SequenceRestLength(c.bytes, &ended), c.length);
    EXPECT_EQ(ended, c.ended);
  }
}

// Letters from "j" on index a string of characters: "p" is 6 places after "j" and gives "0", "y"
// is 15 after and gives "9". "M" lies outside that range and is handled as Enter.
TEST(DecodeTerminalKey, KeypadInApplicationModeGivesItsCharacters) {
  ExpectDecodes({"\x1bOM", false, kKey, 13, 0, false, 3});
  ExpectDecodes({"\x1bOp", false, kKey, '0', 0, false, 3});
  ExpectDecodes({"\x1bOy", false, kKey, '9', 0, false, 3});
  ExpectDecodes({"\x1bOk", false, kKey, '+', 0, false, 3});
}

TEST(DecodeTerminalKey, SgrMouseReports) {
  const struct {
    std::string bytes;
    // Cells count from 0 here but from 1 in the bytes: 80;25 becomes column 79, row 24.
    MouseReport report;
    size_t used;
  } cases[] = {
      {"\x1b[<0;10;5M", {0, 9, 4, false}, 10},      {"\x1b[<0;10;5m", {0, 9, 4, true}, 10},
      {"\x1b[<64;1;1M", {64, 0, 0, false}, 10},     {"\x1b[<65;80;25Mx", {65, 79, 24, false}, 12},
      {"\x1b[<32;3;200M", {32, 2, 199, false}, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    BiosKey key;
    size_t used = 0;
    ASSERT_EQ(DecodeTerminalKey(c.bytes, 0x7F, false, &key, &used), KeyMatch::kKey);
    EXPECT_EQ(used, c.used);
    EXPECT_TRUE(key.is_mouse);
    // Alt with a character also gives 0 and 0, so only `is_mouse` tells a report from it.
    // KeyCodeReader::Feed does not look at that flag.
    EXPECT_EQ(key.ch, 0);
    EXPECT_EQ(key.scan, 0);
    EXPECT_EQ(key.mouse.button, c.report.button);
    EXPECT_EQ(key.mouse.column, c.report.column);
    EXPECT_EQ(key.mouse.row, c.report.row);
    EXPECT_EQ(key.mouse.release, c.report.release);
  }
  // A report cut in the middle waits for the rest.
  BiosKey key;
  size_t used = 0;
  EXPECT_EQ(DecodeTerminalKey("\x1b[<0;10", 0x7F, false, &key, &used), KeyMatch::kNeedMore);
}

struct CodeCase {
  const char* name;
  // Fed in order to one reader, so a 0x82 acts on the key after it.
  std::vector<BiosKey> keys;
  std::vector<int> codes;  // one per key fed
};

// An extended key drops a held 0x82, so the 0x78 after the arrow comes out as itself, 120, not as
// kYes, 121. A second 0x82 is tested before the held state and simply holds again. An unknown
// second byte such as 0x6C uses up the hold and gives 0, and the next "a" is plain.
TEST(KeyCodeReader, TranslatesLikeTheBiosKeyRead) {
  constexpr int P = KeyCodeReader::kPending;
  const auto ext = [](int s) { return BiosKey{0, s, false}; };
  const auto chr = [](int c) { return BiosKey{c, 0, false}; };
  const CodeCase cases[] = {
      {"left", {ext(scan::kLeft)}, {29}},
      {"right", {ext(scan::kRight)}, {28}},
      {"up", {ext(scan::kUp)}, {30}},
      {"down", {ext(scan::kDown)}, {31}},
      {"del", {ext(scan::kDel)}, {127}},
      {"f1", {ext(scan::kF1)}, {-2}},
      {"home", {ext(scan::kHome)}, {111}},
      {"other extended keys",
       {ext(scan::kF2), ext(scan::kPgUp), ext(scan::kPgDn), ext(scan::kEnd), ext(scan::kIns),
        ext(scan::kF12)},
       {0, 0, 0, 0, 0, 0}},
      {"characters",
       {chr(24), chr(27), chr(13), chr(8), chr(9), chr(0xFF), chr(0x81)},
       {24, 27, 13, 8, 9, 255, 0x81}},
      {"full-width Y y n",
       {chr(0x82), chr(0x78), chr(0x82), chr(0x99), chr(0x82), chr(0xF1)},
       {P, 121, P, 121, P, 121}},
      {"full-width N n mi",
       {chr(0x82), chr(0x6D), chr(0x82), chr(0x8E), chr(0x82), chr(0xDD)},
       {P, 110, P, 110, P, 110}},
      {"full-width M", {chr(0x82), chr(0x6C), chr('a')}, {P, 0, 'a'}},
      {"0x82 then an arrow", {chr(0x82), ext(scan::kUp), chr(0x78)}, {P, 30, 0x78}},
      {"0x82 then 0x82", {chr(0x82), chr(0x82), chr(0x78)}, {P, P, 121}},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeyCodeReader reader;
    // The loop indexes `codes` by the position in `keys`, so unequal lengths would read past the
    // end.
    ASSERT_EQ(c.keys.size(), c.codes.size());
    for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(reader.Feed(c.keys[i]), c.codes[i]) << i;
  }
}

// With `screen_keys`, Home gives 0x100 + 0x47 = 0x147 instead of 111, which a typed "o" gives too.
// Keys outside those four fall through to the ordinary translation, so Up and F1 keep their codes
// and F2 stays 0.
TEST(KeyCodeReader, ScreenKeysGiveCodesOfTheirOwn) {
  const auto ext = [](int s) { return BiosKey{0, s, false}; };
  const struct {
    int scan_code;
    int code;
  } cases[] = {
      {scan::kHome, keycode::screen::kHome},
      {scan::kEnd, keycode::screen::kEnd},
      {scan::kPgUp, keycode::screen::kPgUp},
      {scan::kPgDn, keycode::screen::kPgDn},
      {scan::kUp, keycode::kUp},
      {scan::kF1, keycode::kF1},
      {scan::kF2, keycode::kOtherExtended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scan_code);
    KeyCodeReader reader;
    EXPECT_EQ(reader.Feed(ext(c.scan_code), true), c.code);
  }
}

}  // namespace
}  // namespace hx
