// Runs a real program under a pseudo-terminal and reads its screen through
// libvterm, so tests see what a user would see.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hx::test {

/// Key sequences as an xterm sends them.
namespace keys {
inline constexpr std::string_view kUp = "\x1b[A", kDown = "\x1b[B", kRight = "\x1b[C",
                                  kLeft = "\x1b[D", kShiftUp = "\x1b[1;2A",
                                  kShiftDown = "\x1b[1;2B", kHome = "\x1b[H", kEnd = "\x1b[F",
                                  kDel = "\x1b[3~", kPgUp = "\x1b[5~", kPgDn = "\x1b[6~",
                                  kF1 = "\x1bOP", kF2 = "\x1bOQ", kEsc = "\x1b", kEnter = "\r",
                                  kBackspace = "\x7f", kTab = "\t";
}  // namespace keys

class PtySession {
 public:
  explicit PtySession(int rows = 25, int cols = 80);
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  /// Starts `program` (a path) with `args` in `cwd`, with exactly `env`.
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& env, const std::string& cwd);

  /// Types bytes (UTF-8 text or key sequences). Sends a lone ESC and waits
  /// a little after it so that it is not taken as the start of a sequence.
  void Send(std::string_view bytes);

  /// Each wait reads output until the screen meets its condition and gives
  /// false when `timeout_ms` passes first. The condition is checked before
  /// anything is read, so a screen that is already right returns at once.
  bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 5000);
  /// `utf8_text` somewhere on the screen.
  bool WaitForText(std::string_view utf8_text, int timeout_ms = 5000);
  /// Row `row` reads exactly `utf8_text` (as Row gives it).
  bool WaitForRow(int row, std::string_view utf8_text, int timeout_ms = 5000);
  /// The whole screen reads exactly `utf8_text` (as Screen gives it).
  bool WaitForScreen(std::string_view utf8_text, int timeout_ms = 5000);
  /// The cursor stands on `row`, and in `col` unless it is negative.
  bool WaitForCursor(int row, int col = -1, int timeout_ms = 5000);
  /// The cursor's row holds `utf8_text`.
  bool WaitForCursorLine(std::string_view utf8_text, int timeout_ms = 5000);
  /// Waits for the program to end and reads what it wrote last; false after
  /// the timeout. `*status` is the exit status (128 + signal when killed).
  bool WaitExit(int timeout_ms = 5000, int* status = nullptr);
  /// Whether the program still runs (without waiting); usable in WaitUntil.
  bool Running();
  /// The program's process id (for sending it a signal), or -1.
  int Pid() const;

  /// One screen row as UTF-8, trailing blanks cut; a wide character once.
  std::string Row(int row) const;
  /// All rows joined with "\n", trailing empty rows cut.
  std::string Screen() const;
  /// The character in one cell ("" for the right half of a wide character).
  std::string Cell(int row, int col) const;
  int CursorRow() const;
  int CursorCol() const;
  bool CursorVisible() const;
  /// Whether the program switched to the alternate screen (and not back).
  bool AlternateScreen() const;
  /// Whether the program has mouse reporting switched on.
  bool MouseReporting() const;
  /// Whether the cell is drawn in reverse video.
  bool Reverse(int row, int col) const;
  /// Resizes the terminal as a window resize does: the screen kept here and
  /// the pseudo-terminal's size, which signals the program (SIGWINCH).
  void Resize(int rows, int cols);
  /// From now on the terminal answers no query (the cursor position, its
  /// attributes), as some terminals never do.
  void AnswerNoQueries();
  /// From now on the terminal draws the East Asian ambiguous characters
  /// CP932 holds (○, ※, box drawing, Greek) two columns wide, as terminals
  /// set for Japanese do: each is shown as the wide stand-in 〇 (U+3007),
  /// which is how Cell and Row give it.
  void DrawAmbiguousWide();
  /// Everything the program wrote, raw.
  const std::string& Output() const { return output_; }

 private:
  bool Pump(int timeout_ms);  // reads what is there; false when nothing came
  bool Reap();                // collects the ended program's status; true once it ended
  struct Impl;
  Impl* impl_;
  std::string output_;
};

/// In a viewer showing a page from its first line: puts the cursor on line
/// `index` of the page, a Down key at a time, and presses Enter.
void OpenLine(PtySession& pty, int index);

}  // namespace hx::test
