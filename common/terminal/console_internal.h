// Shared inside the POSIX console: the terminal device, raw mode, the output
// buffer and the typed-key reader.
#pragma once

#include <string>
#include <string_view>

#include "keys.h"

namespace hx::console_internal {

/// The terminal (/dev/tty), opened once; -1 when there is none.
int TtyFd();
/// Puts the terminal in raw mode unless it already is; false without a terminal.
bool TakeRawMode();
/// After a key read: Ctrl+C, Ctrl+\ and Ctrl+Z give their signals again
/// (as they did when raw mode was taken) until the next key read, so that
/// long work between keys can be stopped.
void EndKeyRead();
/// Gives the terminal modes back as they were when raw mode was taken.
void ReleaseRawMode();
/// The terminal's erase byte as found (VERASE), usually 0x7F.
int EraseByte();
/// Registers the exit handler that flushes and gives the terminal back (once).
void RegisterExitHandler();

/// Remembers which screen modes are on, for the fatal-signal handler, which
/// switches them off.
void NoteScreenModes(bool alternate_screen, bool mouse);
/// A descriptor that becomes readable when the terminal was resized
/// (SIGWINCH, whose handler is installed by the first call); -1 without one.
int ResizeFd();
/// True when the terminal's size differs from the one at the last clear.
bool ScreenSizeChanged();

/// Appends terminal control bytes to the output buffer; dropped when standard
/// output is no terminal, so that redirected output holds text only.
void AppendControl(std::string_view bytes);
/// Writes the output buffer to standard output.
void FlushOutput();

/// One key from the terminal. `refused` when the typed bytes were no
/// character CP932 can hold (nothing else is set); `closed` when there is no
/// terminal or it was closed (the key is then ESC). Mouse reports are
/// swallowed unless `screen`; with `screen`, `resized` (and nothing else)
/// while the terminal's size differs from the one at the last clear, before
/// any key typed meanwhile. A refused character that is whole but has no
/// CP932 form comes with its escape ("&#xD55C;"), for a typed line to take.
struct TypedKey {
  BiosKey key;
  bool refused = false;
  std::string escape = {};
  bool closed = false;
  bool resized = false;
};
TypedKey ReadTypedKey(bool screen = false);

}  // namespace hx::console_internal
