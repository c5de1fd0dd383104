// Key decoding as pure functions: terminal byte sequences to BIOS-style keys
// (character code and scan code), and BIOS keys to the viewer's key codes.
#pragma once

#include <cstddef>
#include <string_view>

namespace hx {

/// A mouse report of the terminal (SGR form): the button number as sent (0
/// left, 1 middle, 2 right, 64 and 65 the wheel, plus 4 Shift, 8 Alt, 16 Ctrl
/// and 32 for a motion) and the cell, counted from 0.
struct MouseReport {
  int button = 0;
  int column = 0;
  int row = 0;
  bool release = false;
};

/// A key as the BIOS gives it: character code (0 for an extended key) and
/// scan code, plus whether Shift was part of the sequence. A mouse report
/// comes the same way, with `is_mouse` set and character and scan code 0.
struct BiosKey {
  BiosKey() = default;
  BiosKey(int character, int scan_code, bool with_shift = false)
      : ch(character), scan(scan_code), shift(with_shift) {}

  int ch = 0;
  int scan = 0;
  bool shift = false;
  bool is_mouse = false;
  MouseReport mouse;
};

/// Scan codes of the extended keys the terminal decoder produces.
namespace scan {
constexpr int kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41,
              kF8 = 0x42, kF9 = 0x43, kF10 = 0x44, kF11 = 0x85, kF12 = 0x86;
constexpr int kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F,
              kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
}  // namespace scan

/// Key codes of the key read: characters as typed (Ctrl+letter 1 to 26), the
/// extended keys translated.
namespace keycode {
constexpr int kCtrlB = 2, kCtrlC = 3, kCtrlD = 4, kCtrlE = 5, kCtrlF = 6, kBackspace = 8, kTab = 9,
              kEnter = 13, kCtrlP = 16, kCtrlQ = 17, kCtrlS = 19, kCtrlT = 20, kCtrlV = 22,
              kCtrlX = 24, kCtrlZ = 26, kEsc = 27;
constexpr int kRight = 28, kLeft = 29, kUp = 30, kDown = 31, kDel = 127, kF1 = -2;
/// Home arrives as the code of the letter "o".
constexpr int kHome = 111;
/// Every other extended key.
constexpr int kOtherExtended = 0;
/// The full-width Y and N (and their kana keys) of a yes/no answer.
constexpr int kYes = 121, kNo = 110;

/// Codes that only the key read of a full-screen program gives
/// (ConsoleReadScreenKey), outside the range of the codes above.
namespace screen {
constexpr int kHome = 0x100 + scan::kHome, kEnd = 0x100 + scan::kEnd, kPgUp = 0x100 + scan::kPgUp,
              kPgDn = 0x100 + scan::kPgDn;
constexpr int kMouse = 0x200, kResize = 0x201;
}  // namespace screen
}  // namespace keycode

/// kCutSequence: `*used` bytes begin a control sequence longer than a key
/// ever is; they are swallowed, and the rest of it is to be dropped with
/// SequenceRestLength as it comes.
enum class KeyMatch { kKey, kNeedMore, kNotKey, kCutSequence };

/// Decodes the key at the start of `bytes` read from an xterm-like terminal or
/// the Linux console. `erase_byte` (the terminal's VERASE, usually 0x7F) is
/// Backspace (character 8). On kKey, `*used` bytes make the key; on kNotKey,
/// `*used` bytes are a complete sequence to swallow; kNeedMore means a prefix
/// of a sequence (ESC alone is a key only once the caller's timeout passed:
/// call with `final` true then). Bytes >= 0x80 are returned one at a time as
/// characters (the caller converts UTF-8 to CP932 before).
KeyMatch DecodeTerminalKey(std::string_view bytes, int erase_byte, bool final, BiosKey* key,
                           size_t* used);

/// How many bytes at the start of `bytes` continue a control sequence that
/// was cut (KeyMatch::kCutSequence): its parameter and intermediate bytes
/// and the final byte that ends it, which sets `*ended`. A byte that cannot
/// belong to a sequence ends it too, without being counted.
size_t SequenceRestLength(std::string_view bytes, bool* ended);

/// The viewer's key read over BIOS keys: extended keys to their keycode
/// values (Left, Right, Up, Down, Del, F1, Home; others kOtherExtended),
/// 0x82 held for the next key, whose full-width Y/y/ん give kYes and N/n/み kNo.
class KeyCodeReader {
 public:
  static constexpr int kPending = -1000;
  /// Feeds one BIOS key; returns the key code, or kPending after a 0x82.
  /// With `screen_keys`, Home, End, PgUp and PgDn give keycode::screen codes.
  int Feed(const BiosKey& key, bool screen_keys = false);

 private:
  bool held_ = false;
};

}  // namespace hx
