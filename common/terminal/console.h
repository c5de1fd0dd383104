// The console: screen, keys and line input on the terminal. Output is buffered
// and written in one piece before any key read, program start or exit; keys
// come from /dev/tty in raw mode. The terminal is given back as it was found
// on exit, on program start and on a fatal signal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "keys.h"
#include "text.h"

namespace hx {

/// Blanks the screen, puts the cursor at the top left and returns the screen
/// page size P: the terminal's rows less one, at least 1.
int ConsoleClearScreen();
/// The screen page size P that the next ConsoleClearScreen gives, without
/// clearing anything.
int ConsoleScreenPageSize();
/// Full-screen mode for the rest of the run: the program draws on the
/// terminal's alternate screen, with `mouse` also with mouse reporting (SGR).
/// Both are switched on by the next clear or cursor placement and off by
/// ConsoleRelease (before a program runs, and at the exit).
void ConsoleUseFullScreen(bool mouse);
void ConsolePlaceCursor(int column, int row);
void ConsoleShowCursor(bool visible);
/// Reverse video on or off for the text written next (terminals only).
void ConsoleSetReverse(bool on);
/// Remembers where the cursor is (terminals only), for ConsoleEraseFromMark.
void ConsoleMarkCursor();
/// Puts the cursor back where ConsoleMarkCursor found it and blanks the
/// screen from there to its end: a question answered leaves no trace.
void ConsoleEraseFromMark();

/// Writes CP932 text at the cursor (standard output), converted for the
/// terminal; "\n" moves to the start of the next line. Outside the full
/// screen, the escape of a character ("&#xD55C;", see name_escape.h) is shown
/// as that character on a UTF-8 terminal.
void ConsoleWrite(std::string_view cp932_text);
/// Writes text of either encoding at the cursor, converted for the terminal,
/// byte for byte: Shift-JIS text keeps one column per byte, escapes included
/// (for a line being edited).
void ConsoleWrite(std::string_view text, TextEncoding encoding);
/// ConsoleWrite of CP932 text that starts in the first column of a row, with
/// a line end put before every character that would cross the terminal's
/// right edge, so that no character is broken between two rows.
void ConsoleWriteWrapped(std::string_view cp932_text);
/// The same for text of either encoding, written byte for byte (page text).
void ConsoleWriteWrapped(std::string_view text, TextEncoding encoding);
/// printf-style ConsoleWrite.
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Direct output of one byte at the cursor.
void ConsolePutChar(unsigned char c);
/// Sends what is buffered to the terminal.
void ConsoleFlush();

/// Terminal size (TIOCGWINSZ, else LINES/COLUMNS, else 80 by 25).
int ConsoleRows();
int ConsoleColumns();

/// The viewer's key read: waits for one key and returns its key code
/// (characters 1-255, Left 29, Right 28, Up 30, Down 31, Del 127, F1 -2,
/// Home 111, other extended keys 0; a full-width Y/N as 121/110). No echo.
int ConsoleReadKey();
/// The key read of a full-screen program: the codes of ConsoleReadKey, except
/// that Home, End, PgUp and PgDn give their keycode::screen codes; a mouse
/// report gives keycode::screen::kMouse and fills `*mouse`; and while the
/// terminal's size differs from the one at the last ConsoleClearScreen, the
/// read gives keycode::screen::kResize before any key typed meanwhile.
int ConsoleReadScreenKey(MouseReport* mouse);
/// The key read of the viewer's questions: ConsoleReadKey, except that
/// Ctrl+C stops the run (ConsoleStopAtCtrlC) and, where the run goes on under
/// an interrupt catcher, is returned as 3.
int ConsoleReadAnswerKey();
/// One key without echo as DOS gives it: a character byte (a typed Japanese
/// character arrives as its CP932 bytes, one per call); an extended key gives
/// 0 and then its scan code on the next call. As in DOS, Ctrl+C stops the
/// run (ConsoleStopAtCtrlC); where the run goes on, it is returned as 3.
int ConsoleReadChar();
/// Like ConsoleReadChar, and echoes a printable character.
int ConsoleReadCharEcho();
/// Ctrl+C typed where a key or a line was asked for: shows "^C" and ends the
/// run with status 130, the terminal given back as found; while an
/// interrupt catcher lives, only sets its flag (see interrupt.h).
void ConsoleStopAtCtrlC();

/// True when a Shift key is held now: the real state on a Linux console, else
/// the Shift modifier of the key read last.
bool ConsoleShiftHeld();
/// 1 held, 0 not held, -1 when the state cannot be known (not a Linux console).
int ConsoleShiftState();

/// Reads one typed line (without its line end) as CP932, at most `max_bytes`
/// bytes. On a terminal, a line editor: Left, Right, Home, End, Backspace, Del
/// over whole double-byte characters, Enter accepts; ESC is returned as the
/// character 27 at the start of the line when `esc_cancels` (the line is then
/// empty and the function returns false). Otherwise a line from standard
/// input. False at end of input.
/// On a terminal, `offered` stands in the line at the start: Enter takes it,
/// an editing key edits it, and a typed character replaces it. Ctrl+C stops
/// the run (ConsoleStopAtCtrlC); where the run goes on, the read gives false.
bool ConsoleReadLine(std::string* line, size_t max_bytes, bool esc_cancels = false,
                     std::string_view offered = {});

/// What this run has left on the terminal's main screen for the user: text
/// written there waits until a key is read or the screen is cleared (line
/// ends alone show nothing new); a program run in the foreground leaves
/// what it told of its own, unknown when it told nothing.
enum class ScreenOutput { kUnknown, kAnswered, kWaiting };
ScreenOutput ConsoleScreenOutput();
void ConsoleSetScreenOutput(ScreenOutput output);

/// Gives the terminal back as it was found (cooked mode, cursor shown).
/// Called before starting another program; the next console call takes it again.
void ConsoleRelease();

}  // namespace hx
