// Key decoding: terminal byte sequences to BIOS keys, BIOS keys to key codes.
#include "keys.h"

#include <array>

namespace hx {
namespace {

// A sequence longer than this without its final byte is noise, not a key.
constexpr size_t kSequenceMax = 32;

BiosKey Extended(int scan, bool shift = false) { return BiosKey{0, scan, shift}; }
BiosKey Char(int ch) { return BiosKey{ch, 0, false}; }

// xterm modifier parameter: 1 + (shift 1 | alt 2 | ctrl 4 | meta 8).
bool ShiftInModifier(int modifier) { return modifier >= 2 && ((modifier - 1) & 1); }

// Final letters shared by CSI and SS3: arrows, Home, End, F1-F4.
int ScanOfLetter(char c) {
  switch (c) {
    case 'A': return scan::kUp;
    case 'B': return scan::kDown;
    case 'C': return scan::kRight;
    case 'D': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    case 'P': return scan::kF1;
    case 'Q': return scan::kF2;
    case 'R': return scan::kF3;
    case 'S': return scan::kF4;
    default: return 0;
  }
}

// The number of "CSI n ~" keys (xterm, rxvt and the Linux console).
int ScanOfTildeNumber(int n) {
  switch (n) {
    case 1:
    case 7: return scan::kHome;
    case 2: return scan::kIns;
    case 3: return scan::kDel;
    case 4:
    case 8: return scan::kEnd;
    case 5: return scan::kPgUp;
    case 6: return scan::kPgDn;
    case 11: return scan::kF1;
    case 12: return scan::kF2;
    case 13: return scan::kF3;
    case 14: return scan::kF4;
    case 15: return scan::kF5;
    case 17: return scan::kF6;
    case 18: return scan::kF7;
    case 19: return scan::kF8;
    case 20: return scan::kF9;
    case 21: return scan::kF10;
    case 23: return scan::kF11;
    case 24: return scan::kF12;
    default: return 0;
  }
}

// Up to two numeric parameters of a CSI sequence ("1;2"); false when the
// parameters hold anything else (private markers of mouse and report sequences).
bool ParseParameters(std::string_view params, std::array<int, 2>* values) {
  *values = {0, 0};
  size_t index = 0;
  for (char c : params) {
    if (c == ';') {
      if (++index >= values->size()) return false;
    } else if (c >= '0' && c <= '9') {
      int& v = (*values)[index];
      if (v > 1000) return false;
      v = v * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

// An SGR mouse report "ESC [ < button ; column ; row M" (press) or "m"
// (release); `params` holds what stands between "<" and the final letter.
KeyMatch DecodeSgrMouse(std::string_view params, bool release, BiosKey* key) {
  int values[3] = {0, 0, 0};
  size_t index = 0;
  bool digits = false;
  for (char c : params) {
    if (c == ';') {
      if (!digits || ++index >= 3) return KeyMatch::kNotKey;
      digits = false;
    } else if (c >= '0' && c <= '9' && values[index] < 100000) {
      values[index] = values[index] * 10 + (c - '0');
      digits = true;
    } else {
      return KeyMatch::kNotKey;
    }
  }
  if (index != 2 || !digits || values[1] < 1 || values[2] < 1) return KeyMatch::kNotKey;
  *key = BiosKey{};
  key->is_mouse = true;
  key->mouse = MouseReport{values[0], values[1] - 1, values[2] - 1, release};
  return KeyMatch::kKey;
}

// "ESC [ params final". `body` starts after "ESC [".
KeyMatch DecodeCsi(std::string_view body, bool final, BiosKey* key, size_t* used) {
  // Linux console F1-F5: "ESC [ [ A" to "ESC [ [ E".
  if (!body.empty() && body[0] == '[') {
    if (body.size() < 2) {
      if (!final) return KeyMatch::kNeedMore;
      *used = 3;
      return KeyMatch::kNotKey;
    }
    *used = 4;
    if (body[1] >= 'A' && body[1] <= 'E') {
      *key = Extended(scan::kF1 + (body[1] - 'A'));
      return KeyMatch::kKey;
    }
    return KeyMatch::kNotKey;
  }
  size_t i = 0;
  while (i < body.size() && body[i] >= 0x20 && body[i] <= 0x3F) ++i;
  if (2 + i >= kSequenceMax) {
    *used = 2 + i;
    return KeyMatch::kCutSequence;
  }
  if (i == body.size()) {
    if (!final) return KeyMatch::kNeedMore;
    *used = 2 + i;
    return KeyMatch::kNotKey;
  }
  const unsigned char last = body[i];
  if (last < 0x40 || last > 0x7E) {
    // Broken sequence: swallow what came before the stray byte.
    *used = 2 + i;
    return KeyMatch::kNotKey;
  }
  *used = 2 + i + 1;
  if (body[0] == '<' && (last == 'M' || last == 'm')) {
    return DecodeSgrMouse(body.substr(1, i - 1), last == 'm', key);
  }
  std::array<int, 2> p;
  if (!ParseParameters(body.substr(0, i), &p)) return KeyMatch::kNotKey;
  int scan_code = 0;
  bool shift = ShiftInModifier(p[1]);
  if (last == '~') {
    scan_code = ScanOfTildeNumber(p[0]);
  } else if (last >= 'a' && last <= 'd') {
    // rxvt: Shift with an arrow.
    scan_code = ScanOfLetter(static_cast<char>(last - 'a' + 'A'));
    shift = true;
  } else {
    scan_code = ScanOfLetter(static_cast<char>(last));
  }
  if (scan_code == 0) return KeyMatch::kNotKey;
  *key = Extended(scan_code, shift);
  return KeyMatch::kKey;
}

// "ESC O final", optionally with a modifier digit ("ESC O 2 P"). `body`
// starts after "ESC O".
KeyMatch DecodeSs3(std::string_view body, bool final, BiosKey* key, size_t* used) {
  size_t i = 0;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9' && i < 2) ++i;
  if (i == body.size()) {
    if (!final) return KeyMatch::kNeedMore;
    *used = 2 + i;
    return KeyMatch::kNotKey;
  }
  *used = 2 + i + 1;
  const char last = body[i];
  const int modifier = i > 0 ? body[i - 1] - '0' : 0;
  if (int scan_code = ScanOfLetter(last)) {
    *key = Extended(scan_code, ShiftInModifier(modifier));
    return KeyMatch::kKey;
  }
  // The keypad in application mode sends its characters this way.
  if (last == 'M') {
    *key = Char(keycode::kEnter);
    return KeyMatch::kKey;
  }
  if (last >= 'j' && last <= 'y') {
    *key = Char("*+,-./0123456789"[last - 'j']);
    return KeyMatch::kKey;
  }
  if (static_cast<unsigned char>(last) < 0x20) {
    *used = 2 + i;  // not a sequence after all
  }
  return KeyMatch::kNotKey;
}

}  // namespace

KeyMatch DecodeTerminalKey(std::string_view bytes, int erase_byte, bool final, BiosKey* key,
                           size_t* used) {
  *used = 0;
  if (bytes.empty()) return KeyMatch::kNeedMore;
  const unsigned char first = bytes[0];
  if (first != keycode::kEsc) {
    *used = 1;
    *key = Char(first == erase_byte ? keycode::kBackspace : first);
    return KeyMatch::kKey;
  }
  if (bytes.size() == 1) {
    if (!final) return KeyMatch::kNeedMore;
    *used = 1;
    *key = Char(keycode::kEsc);
    return KeyMatch::kKey;
  }
  if (bytes[1] == '[') return DecodeCsi(bytes.substr(2), final, key, used);
  if (bytes[1] == 'O') return DecodeSs3(bytes.substr(2), final, key, used);
  // Alt with a character (sent as ESC and the character) is an extended key
  // of its own, as on the PC keyboard; never ESC, which would end a program.
  const unsigned char second = bytes[1];
  if (second >= 0x20 && second <= 0x7E) {
    *used = 2;
    *key = Extended(0);
    return KeyMatch::kKey;
  }
  // ESC before a control byte or another ESC is ESC, and the rest comes on its own.
  *used = 1;
  *key = Char(keycode::kEsc);
  return KeyMatch::kKey;
}

size_t SequenceRestLength(std::string_view bytes, bool* ended) {
  *ended = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = bytes[i];
    if (c >= 0x20 && c <= 0x3F) continue;
    *ended = true;
    return c >= 0x40 && c <= 0x7E ? i + 1 : i;
  }
  return bytes.size();
}

int KeyCodeReader::Feed(const BiosKey& key, bool screen_keys) {
  if (key.ch == 0) {
    held_ = false;
    if (screen_keys) {
      switch (key.scan) {
        case scan::kHome: return keycode::screen::kHome;
        case scan::kEnd: return keycode::screen::kEnd;
        case scan::kPgUp: return keycode::screen::kPgUp;
        case scan::kPgDn: return keycode::screen::kPgDn;
        default: break;
      }
    }
    switch (key.scan) {
      case scan::kLeft: return keycode::kLeft;
      case scan::kRight: return keycode::kRight;
      case scan::kUp: return keycode::kUp;
      case scan::kDown: return keycode::kDown;
      case scan::kDel: return keycode::kDel;
      case scan::kF1: return keycode::kF1;
      case scan::kHome: return keycode::kHome;
      default: return keycode::kOtherExtended;
    }
  }
  if (key.ch == 0x82) {
    held_ = true;
    return kPending;
  }
  if (held_) {
    held_ = false;
    switch (key.ch) {
      case 0x78:
      case 0x99:
      case 0xF1: return keycode::kYes;
      case 0x6D:
      case 0x8E:
      case 0xDD: return keycode::kNo;
      default: return keycode::kOtherExtended;
    }
  }
  return key.ch & 0xFF;
}

}  // namespace hx
