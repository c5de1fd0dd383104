// Keys from the terminal: raw bytes decoded into BIOS keys, typed UTF-8
// characters converted to CP932 bytes, and the key reads built on them.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "console.h"
#include "console_internal.h"
#include "encoding.h"
#include "interrupt.h"
#include "name_escape.h"
#include "text.h"

#if defined(__linux__)
#include <linux/tiocl.h>
#endif

namespace hx {
namespace {

struct Input {
  std::string raw;    // terminal bytes not decoded yet
  std::string cp932;  // the bytes of a typed character, delivered one at a time
  bool utf8 = HostIsUtf8();
  bool closed = false;
  int closed_reads = 0;
  bool last_shift = false;
  int pending_scan = -1;         // ConsoleReadChar: the scan code after a 0
  bool in_cut_sequence = false;  // dropping the rest of an overlong sequence
  KeyCodeReader key_codes;
};

Input& In() {
  static Input* in = new Input;
  return *in;
}

// How long ESC waits for the rest of a sequence.
int EscDelayMs() {
  static const int delay = [] {
    const char* value = std::getenv("ESCDELAY");
    if (value == nullptr || *value == '\0') return 50;
    const int ms = std::atoi(value);
    return ms < 0 ? 0 : (ms > 5000 ? 5000 : ms);
  }();
  return delay;
}

constexpr int kResized = -2;

// Empties the resize wake-up pipe; true when it held a wake-up.
bool TakeResizeWakeUps(int resize_fd) {
  bool woken = false;
  char bytes[64];
  while (read(resize_fd, bytes, sizeof bytes) > 0) woken = true;
  return woken;
}

// Reads what the terminal has, waiting at most `timeout_ms` (-1: for ever).
// Returns the count, 0 on timeout, -1 when the terminal is gone, and, with
// `watch_resize`, kResized when the terminal was resized meanwhile.
int ReadMore(Input& in, int timeout_ms, bool watch_resize = false) {
  const int fd = console_internal::TtyFd();
  if (fd < 0 || in.closed) return -1;
  const int resize_fd = watch_resize ? console_internal::ResizeFd() : -1;
  for (;;) {
    struct pollfd p[2] = {{fd, POLLIN, 0}, {resize_fd, POLLIN, 0}};
    const int ready = poll(p, resize_fd >= 0 ? 2 : 1, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return 0;
    if (ready > 0 && (p[1].revents & POLLIN) && TakeResizeWakeUps(resize_fd)) return kResized;
    char bytes[256];
    const ssize_t n = ready > 0 ? read(fd, bytes, sizeof bytes) : -1;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      in.closed = true;
      return -1;
    }
    in.raw.append(bytes, static_cast<size_t>(n));
    return static_cast<int>(n);
  }
}

// Takes one typed UTF-8 character off `in.raw` into `in.cp932`; false when it
// is broken or CP932 cannot hold it (its bytes are dropped; `escape` then
// gets the escape of a whole character).
bool ConvertTypedCharacter(Input& in, std::string* escape) {
  const size_t length = Utf8LeadRuleOf(static_cast<unsigned char>(in.raw[0])).length;
  if (length == 0) {
    in.raw.erase(0, 1);
    return false;
  }
  for (size_t i = 1; i < length; ++i) {
    while (in.raw.size() <= i) {
      if (ReadMore(in, EscDelayMs() + 100) <= 0) {
        in.raw.erase(0, i);
        return false;
      }
    }
    if (!IsUtf8Continuation(static_cast<unsigned char>(in.raw[i]))) {
      in.raw.erase(0, i);
      return false;
    }
  }
  std::string converted, back;
  const std::string_view typed = std::string_view(in.raw).substr(0, length);
  // A character CP932 folds into another (〜 into ～, ¥ into the backslash)
  // is kept as typed, in its escape, not as the other.
  const bool ok = Utf8ToCp932(typed, &converted, false) && Cp932ToUtf8(converted, &back, false) &&
                  back == typed;
  if (!ok || converted.empty()) {
    if (Utf8SequenceLength(typed, 0) == length) *escape = DosFormFromUtf8(typed, kHostWordRules);
    in.raw.erase(0, length);
    return false;
  }
  in.raw.erase(0, length);
  in.cp932 = converted;
  return true;
}

// Key reads without a terminal give ESC, which ends every key loop of the
// programs; one that keeps asking anyway is ended rather than left spinning.
constexpr int kClosedReadsMax = 1000;

console_internal::TypedKey NoTerminal(Input& in) {
  if (++in.closed_reads > kClosedReadsMax) {
    static const char kMessage[] = "no terminal to read keys from\n";
    ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)ignored;
    std::exit(1);
  }
  console_internal::TypedKey typed;
  typed.key.ch = 27;
  typed.closed = true;
  return typed;
}

// One key in raw mode.
console_internal::TypedKey ReadTypedKeyRaw(bool screen) {
  using namespace console_internal;
  Input& in = In();
  TypedKey typed;
  if (!in.cp932.empty()) {
    typed.key.ch = static_cast<unsigned char>(in.cp932[0]);
    in.cp932.erase(0, 1);
    return typed;
  }
  const bool terminal = TakeRawMode();
  // Raw mode first: whatever the screen shows now was drawn in raw mode.
  FlushOutput();
  if (!terminal) return NoTerminal(in);
  for (;;) {
    if (screen && ScreenSizeChanged()) {
      TypedKey resized;
      resized.resized = true;
      return resized;
    }
    if (in.raw.empty()) {
      // Whatever came, the size is looked at again before a key is taken.
      if (ReadMore(in, -1, screen) == -1) return NoTerminal(in);
      continue;
    }
    if (in.in_cut_sequence) {
      // The rest goes in one pass over what came, however long it runs.
      bool ended = false;
      in.raw.erase(0, SequenceRestLength(in.raw, &ended));
      in.in_cut_sequence = !ended;
      continue;
    }
    const unsigned char first = static_cast<unsigned char>(in.raw[0]);
    if (first >= 0x80 && in.utf8) {
      TypedKey refused;
      if (!ConvertTypedCharacter(in, &refused.escape)) {
        refused.refused = true;
        return refused;
      }
      TypedKey character;
      character.key.ch = static_cast<unsigned char>(in.cp932[0]);
      in.cp932.erase(0, 1);
      return character;
    }
    BiosKey key;
    size_t used = 0;
    KeyMatch match = DecodeTerminalKey(in.raw, EraseByte(), false, &key, &used);
    if (match == KeyMatch::kNeedMore) {
      if (ReadMore(in, EscDelayMs()) > 0) continue;
      match = DecodeTerminalKey(in.raw, EraseByte(), true, &key, &used);
    }
    in.raw.erase(0, used > 0 ? used : 1);
    if (match == KeyMatch::kCutSequence) in.in_cut_sequence = true;
    if (match == KeyMatch::kKey && key.is_mouse && !screen) continue;
    if (match == KeyMatch::kKey) {
      in.last_shift = key.shift;
      return TypedKey{.key = key};
    }
  }
}

}  // namespace

namespace console_internal {

TypedKey ReadTypedKey(bool screen) {
  const TypedKey key = ReadTypedKeyRaw(screen);
  EndKeyRead();
  // A key typed answers what the screen showed.
  if (!key.closed) ConsoleSetScreenOutput(ScreenOutput::kAnswered);
  return key;
}

}  // namespace console_internal

namespace {

// One key code; only `screen` reads report resizes and mouse buttons.
int ReadKeyCode(bool screen, MouseReport* mouse) {
  Input& in = In();
  for (;;) {
    const console_internal::TypedKey typed = console_internal::ReadTypedKey(screen);
    if (typed.closed) return keycode::kEsc;
    if (typed.resized) return keycode::screen::kResize;
    if (typed.refused) continue;
    if (typed.key.is_mouse) {
      *mouse = typed.key.mouse;
      return keycode::screen::kMouse;
    }
    const int code = in.key_codes.Feed(typed.key, screen);
    if (code != KeyCodeReader::kPending) return code;
  }
}

}  // namespace

int ConsoleReadKey() { return ReadKeyCode(false, nullptr); }

void ConsoleStopAtCtrlC() {
  ConsoleWrite("^C\n");
  InterruptByKey();
}

int ConsoleReadAnswerKey() {
  const int code = ReadKeyCode(false, nullptr);
  if (code == keycode::kCtrlC) ConsoleStopAtCtrlC();
  return code;
}

int ConsoleReadScreenKey(MouseReport* mouse) { return ReadKeyCode(true, mouse); }

namespace {

// ConsoleReadChar; `*is_scan` tells a scan code after an extended key's 0.
int ReadChar(bool* is_scan) {
  Input& in = In();
  *is_scan = false;
  if (in.pending_scan >= 0) {
    const int scan_code = in.pending_scan;
    in.pending_scan = -1;
    *is_scan = true;
    return scan_code;
  }
  for (;;) {
    const console_internal::TypedKey typed = console_internal::ReadTypedKey();
    if (typed.closed) return keycode::kEsc;
    if (typed.refused) continue;
    if (typed.key.ch == 0) in.pending_scan = typed.key.scan;
    if (typed.key.ch == keycode::kCtrlC) ConsoleStopAtCtrlC();
    return typed.key.ch;
  }
}

}  // namespace

int ConsoleReadChar() {
  bool is_scan;
  return ReadChar(&is_scan);
}

int ConsoleReadCharEcho() {
  bool is_scan;
  const int c = ReadChar(&is_scan);
  if (!is_scan && c >= 0x20 && c != 0x7F) ConsolePutChar(static_cast<unsigned char>(c));
  return c;
}

int ConsoleShiftState() {
#if defined(__linux__)
  const int fd = console_internal::TtyFd();
  if (fd < 0) return -1;
  char request = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd, TIOCLINUX, &request) != 0) return -1;
  // Bits of <linux/keyboard.h>: KG_SHIFT 0, KG_SHIFTL 4, KG_SHIFTR 5.
  return (request & 0x31) != 0 ? 1 : 0;
#else
  return -1;
#endif
}

bool ConsoleShiftHeld() {
  const int state = ConsoleShiftState();
  if (state >= 0) return state == 1;
  return In().last_shift;
}

}  // namespace hx
