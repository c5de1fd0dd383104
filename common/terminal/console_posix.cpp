// The console on a POSIX terminal: buffered screen output, cursor, size, release.
#include "console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console_internal.h"
#include "encoding.h"
#include "screen_encoder.h"
#include "text_util.h"

namespace hx {
namespace {

// Output waits here and goes out in one write before a key read, a program
// start or the exit, so that a redrawn screen does not flicker.
struct Output {
  std::string buffer;
  ScreenEncoder encoder{HostIsUtf8()};
  bool to_terminal = isatty(STDOUT_FILENO) == 1;
  bool cursor_hidden = false;
  // Full-screen mode: wanted by the program, and what the terminal has on.
  bool full_screen_wanted = false;
  bool mouse_wanted = false;
  bool alternate_on = false;
  bool mouse_on = false;
  // The terminal's size at the last clear.
  int cleared_rows = 0;
  int cleared_columns = 0;
};

// Never destroyed: the exit handler still writes through it.
Output& Out() {
  static Output* out = [] {
    console_internal::RegisterExitHandler();
    return new Output;
  }();
  return *out;
}

constexpr size_t kFlushThreshold = 1 << 16;

ScreenOutput g_screen_output = ScreenOutput::kAnswered;

// Text on the main screen waits for the user; on the alternate screen it
// goes when the program ends.
void NoteText(const Output& out, std::string_view text) {
  if (out.alternate_on || text.find_first_not_of("\r\n") == std::string_view::npos) return;
  g_screen_output = ScreenOutput::kWaiting;
}

void AppendText(std::string_view text, TextEncoding encoding = TextEncoding::kShiftJis,
                bool show_escapes = true) {
  Output& out = Out();
  NoteText(out, text);
  // Line output (names in messages and listings) shows the character an
  // escape stands for; the full screen keeps one column per byte.
  if (show_escapes && encoding == TextEncoding::kShiftJis && out.encoder.utf8() &&
      !out.full_screen_wanted && HoldsCharacterEscape(text)) {
    AppendText(NameForPage(text, TextEncoding::kUtf8), TextEncoding::kUtf8);
    return;
  }
  const std::string encoded =
      encoding == TextEncoding::kShiftJis ? out.encoder.Encode(text) : out.encoder.EncodeUtf8(text);
  if (!out.to_terminal) {
    out.buffer += encoded;
  } else {
    // In raw mode the terminal may not add CR to LF; writing CR LF keeps the
    // line start in every mode.
    for (char c : encoded) {
      if (c == '\n') out.buffer.push_back('\r');
      out.buffer.push_back(c);
    }
  }
  if (out.buffer.size() >= kFlushThreshold) console_internal::FlushOutput();
}

// A size from the terminal, else from the environment, else the default.
int TerminalSize(bool rows) {
  struct winsize ws {};
  for (int fd : {console_internal::TtyFd(), static_cast<int>(STDOUT_FILENO)}) {
    if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      return rows ? ws.ws_row : ws.ws_col;
    }
  }
  if (const char* value = std::getenv(rows ? "LINES" : "COLUMNS")) {
    const int n = std::atoi(value);
    if (n > 0 && n < 10000) return n;
  }
  return rows ? 25 : 80;
}

constexpr char kAlternateScreenOn[] = "\x1b[?1049h";
constexpr char kAlternateScreenOff[] = "\x1b[?1049l";
// Button reports (1000) in the SGR form (1006), which holds any column.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";

void SetMouse(Output& out, bool on) {
  if (out.mouse_on == on) return;
  console_internal::AppendControl(on ? kMouseOn : kMouseOff);
  out.mouse_on = on;
  console_internal::NoteScreenModes(out.alternate_on, out.mouse_on);
}

// Switches the wanted full-screen modes on, once after each release.
void TakeFullScreen() {
  Output& out = Out();
  if (!out.full_screen_wanted || out.alternate_on || !out.to_terminal) return;
  console_internal::AppendControl(kAlternateScreenOn);
  out.alternate_on = true;
  console_internal::NoteScreenModes(true, out.mouse_on);
  if (out.mouse_wanted) SetMouse(out, true);
}

void ReleaseFullScreen() {
  Output& out = Out();
  SetMouse(out, false);
  if (out.alternate_on) {
    console_internal::AppendControl(kAlternateScreenOff);
    out.alternate_on = false;
    console_internal::NoteScreenModes(false, false);
  }
}

}  // namespace

namespace console_internal {

bool ScreenSizeChanged() {
  const Output& out = Out();
  return ConsoleRows() != out.cleared_rows || ConsoleColumns() != out.cleared_columns;
}

void AppendControl(std::string_view bytes) {
  Output& out = Out();
  if (!out.to_terminal) return;
  // A lead byte waiting for its second byte will not get it across a move.
  out.buffer += out.encoder.Flush();
  out.buffer += bytes;
}

void FlushOutput() {
  Output& out = Out();
  size_t done = 0;
  while (done < out.buffer.size()) {
    const ssize_t n = write(STDOUT_FILENO, out.buffer.data() + done, out.buffer.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // a closed terminal or pipe: the output has nowhere to go
    }
  }
  out.buffer.clear();
}

}  // namespace console_internal

int ConsoleClearScreen() {
  TakeFullScreen();
  console_internal::AppendControl("\x1b[H\x1b[2J");
  Output& out = Out();
  if (!out.alternate_on) g_screen_output = ScreenOutput::kAnswered;
  out.cleared_rows = ConsoleRows();
  out.cleared_columns = ConsoleColumns();
  return ConsoleScreenPageSize();
}

int ConsoleScreenPageSize() {
  const int rows = ConsoleRows();
  return rows > 1 ? rows - 1 : 1;
}

void ConsoleUseFullScreen(bool mouse) {
  Output& out = Out();
  out.full_screen_wanted = true;
  out.mouse_wanted = mouse;
  if (out.alternate_on) SetMouse(out, mouse);
}

void ConsolePlaceCursor(int column, int row) {
  TakeFullScreen();
  char sequence[32];
  std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row + 1, column + 1);
  console_internal::AppendControl(sequence);
}

void ConsoleShowCursor(bool visible) {
  Out().cursor_hidden = !visible;
  console_internal::AppendControl(visible ? "\x1b[?25h" : "\x1b[?25l");
}

void ConsoleSetReverse(bool on) { console_internal::AppendControl(on ? "\x1b[7m" : "\x1b[27m"); }

void ConsoleMarkCursor() {
  console_internal::AppendControl(
      "\x1b"
      "7");
}

void ConsoleEraseFromMark() {
  console_internal::AppendControl(
      "\x1b"
      "8\x1b[J");
}

void ConsoleWrite(std::string_view cp932_text) { AppendText(cp932_text); }

void ConsoleWrite(std::string_view text, TextEncoding encoding) {
  AppendText(text, encoding, false);
}

namespace {

std::string WrappedAtTerminal(std::string_view text, TextEncoding encoding) {
  const int columns = ConsoleColumns();
  return WrapAtWidth(encoding, text, columns > 0 ? static_cast<size_t>(columns) : 0);
}

}  // namespace

void ConsoleWriteWrapped(std::string_view cp932_text) {
  ConsoleWrite(WrappedAtTerminal(cp932_text, TextEncoding::kShiftJis));
}

void ConsoleWriteWrapped(std::string_view text, TextEncoding encoding) {
  ConsoleWrite(WrappedAtTerminal(text, encoding), encoding);
}

void ConsolePrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendText(FormatTextV(format, args));
  va_end(args);
}

void ConsolePutChar(unsigned char c) {
  const char byte = static_cast<char>(c);
  AppendText(std::string_view(&byte, 1));
}

void ConsoleFlush() { console_internal::FlushOutput(); }

int ConsoleRows() { return TerminalSize(true); }
int ConsoleColumns() { return TerminalSize(false); }

ScreenOutput ConsoleScreenOutput() { return g_screen_output; }

void ConsoleSetScreenOutput(ScreenOutput output) { g_screen_output = output; }

void ConsoleRelease() {
  Output& out = Out();
  if (out.cursor_hidden) {
    out.cursor_hidden = false;
    console_internal::AppendControl("\x1b[?25h");
  }
  ReleaseFullScreen();
  out.buffer += out.encoder.Flush();
  console_internal::FlushOutput();
  console_internal::ReleaseRawMode();
}

}  // namespace hx
