// A program under a pseudo-terminal, its screen kept by libvterm.
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "text.h"

namespace hx::test {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as "wait for ever". Less than a whole
// millisecond counts as 0, which callers take as time run out.
int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// State shared by the session's methods and the libvterm callbacks, which get a pointer to it as
// `user`. Bytes read from `master` go into `vt`, and the callbacks fired by that note the cursor,
// the modes and the answers owed to the program.
struct PtySession::Impl {
  int rows, cols;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  VTermScreenCallbacks callbacks{};
  int master = -1;
  pid_t pid = -1;
  bool exited = false;
  bool hung_up = false;  // every copy of the terminal's program side is closed
  // Holds the exit code, or 128 plus the signal number, once `exited` is true; -1 before that.
  int status = -1;
  int cursor_row = 0, cursor_col = 0;
  bool cursor_visible = true;
  bool alternate_screen = false;
  bool answering = true;  // the terminal's answers to queries go to the program
  bool ambiguous_wide = false;
  std::string held;  // a UTF-8 sequence cut by the end of a read, when widening

  // `bytes` as a terminal that draws ambiguous characters wide shows them.
  std::string Widened(std::string_view bytes) {
    // Bytes held from the last read go in front, so a character split as E2 94 and then 80 is
    // judged whole on the second call.
    std::string in = held + std::string(bytes);
    held.clear();
    std::string out;
    for (size_t i = 0; i < in.size();) {
      if (hx::Utf8SequenceCutByEnd(in, i)) {
        held = in.substr(i);
        break;
      }
      // A stray byte has sequence length 0; counting it as 1 passes it on unchanged and keeps the
      // loop moving.
      const size_t n = std::max<size_t>(1, hx::Utf8SequenceLength(in, i));
      const bool ambiguous = n > 1 && hx::IsAmbiguousWidth(hx::Utf8CodePointAt(in, i));
      out += ambiguous ? std::string("\u3007") : in.substr(i, n);
      i += n;
    }
    return out;
  }
  int mouse_mode = VTERM_PROP_MOUSE_NONE;

  static int OnMoveCursor(VTermPos pos, VTermPos, int, void* user) {
    auto* impl = static_cast<Impl*>(user);
    impl->cursor_row = pos.row;
    impl->cursor_col = pos.col;
    return 1;
  }
  static int OnSetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* impl = static_cast<Impl*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) impl->cursor_visible = value->boolean;
    if (prop == VTERM_PROP_ALTSCREEN) impl->alternate_screen = value->boolean;
    if (prop == VTERM_PROP_MOUSE) impl->mouse_mode = value->number;
    return 1;
  }
  // Answers of the terminal (cursor position reports and the like) go back to the program.
  static void OnOutput(const char* bytes, size_t length, void* user) {
    auto* impl = static_cast<Impl*>(user);
    if (impl->master >= 0 && impl->answering) {
      // No session is passed because this runs inside vterm_input_write, called from Pump: pumping
      // again here would feed the terminal while it is still working on earlier input.
      impl->WriteAll(std::string_view(bytes, length), nullptr);
    }
  }

  // Writes to the program; reads its output meanwhile (through `session`)
  // so that neither side blocks on a full buffer.
  void WriteAll(std::string_view bytes, PtySession* session) {
    // After ten seconds, or on an error other than the two handled below, the bytes not yet
    // written are dropped without a report.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!bytes.empty() && Clock::now() < deadline) {
      const ssize_t n = write(master, bytes.data(), bytes.size());
      if (n > 0) {
        // A write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && errno == EAGAIN) {
        if (session != nullptr) {
          session->Pump(20);
        } else {
          struct pollfd p {
            master, POLLOUT, 0
          };
          poll(&p, 1, 20);
        }
      } else {
        return;
      }
    }
  }

  // Does no range check; Row, Cell and Reverse check the position before they ask.
  VTermScreenCell CellAt(int row, int col) const {
    VTermScreenCell cell{};
    VTermPos pos{row, col};
    vterm_screen_get_cell(screen, pos, &cell);
    return cell;
  }
};

PtySession::PtySession(int rows, int cols) : impl_(new Impl) {
  impl_->rows = rows;
  impl_->cols = cols;
  impl_->vt = vterm_new(rows, cols);
  vterm_set_utf8(impl_->vt, 1);
  impl_->screen = vterm_obtain_screen(impl_->vt);
  impl_->callbacks.movecursor = &Impl::OnMoveCursor;
  impl_->callbacks.settermprop = &Impl::OnSetTermProp;
  // libvterm keeps the pointer to the callback table rather than a copy, so the table lives in
  // Impl, as long as the terminal does.
  vterm_screen_set_callbacks(impl_->screen, &impl_->callbacks, impl_);
  vterm_output_set_callback(impl_->vt, &Impl::OnOutput, impl_);
  // As xterm does: a screen of its own for full-screen programs.
  vterm_screen_enable_altscreen(impl_->screen, 1);
  vterm_screen_reset(impl_->screen, 1);
}

void PtySession::AnswerNoQueries() { impl_->answering = false; }
void PtySession::DrawAmbiguousWide() { impl_->ambiguous_wide = true; }

PtySession::~PtySession() {
  // A child already reaped is left alone, since its pid may by now belong to another process.
  if (impl_->pid > 0 && !impl_->exited) {
    // The program and whatever it started share its session's process group.
    kill(-impl_->pid, SIGKILL);
    // Signals the child by its own pid too, in case it has not yet become the leader of its group
    // and the kill above found none.
    kill(impl_->pid, SIGKILL);
    waitpid(impl_->pid, nullptr, 0);
  }
  if (impl_->master >= 0) close(impl_->master);
  vterm_free(impl_->vt);
  delete impl_;
}

// Works once per session. True means only that the fork succeeded: a directory that can't be
// entered shows up later as exit status 126, a program that can't be run as 127. There is no PATH
// search, and `env` is the child's whole environment.
bool PtySession::Start(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& env, const std::string& cwd) {
  if (impl_->pid > 0) return false;
  // Everything the child needs is built before the fork.
  std::vector<std::string> argv_strings{program};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  // The pointers lead into the strings of `argv_strings` and `env`, so neither may change from
  // here until execve.
  for (auto& s : argv_strings) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  for (auto& s : env) envp.push_back(const_cast<char*>(s.c_str()));
  envp.push_back(nullptr);

  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(impl_->rows);
  ws.ws_col = static_cast<unsigned short>(impl_->cols);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return false;
  if (pid == 0) {
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // process.
    _exit(127);
  }
  impl_->pid = pid;
  impl_->master = master;
  // Pump reads until EAGAIN and WriteAll looks for a full buffer by it; with a blocking descriptor
  // both would hang.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  // Keeps programs started later from inheriting this end, which would hold the terminal open
  // after the session closes it.
  fcntl(master, F_SETFD, FD_CLOEXEC);
  return true;
}

int PtySession::Pid() const { return impl_->pid; }

void PtySession::Send(std::string_view bytes) {
  if (impl_->master < 0) return;
  impl_->WriteAll(bytes, this);
  // Only a trailing ESC needs the pause; an arrow key sent as one whole sequence ends in another
  // byte and goes out without delay.
  if (!bytes.empty() && bytes.back() == '\x1b') {
    // Give the program time to take the ESC as a key before more bytes follow.
    const auto until = Clock::now() + std::chrono::milliseconds(250);
    while (Clock::now() < until) Pump(MsLeft(until));
  }
}

// Waits up to `timeout_ms` for the first output, then takes all there is without waiting more.
// This is where the screen, cursor and modes change, so they stand still unless something pumps.
// True when bytes came in.
bool PtySession::Pump(int timeout_ms) {
  if (impl_->master < 0) return false;
  if (impl_->hung_up) {
    // Nothing more can come: wait out the time asked for without spinning.
    if (timeout_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
  }
  struct pollfd p {
    impl_->master, POLLIN, 0
  };
  int ready;
  do {
    ready = poll(&p, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  bool got = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(impl_->master, buffer, sizeof buffer);
    if (n > 0) {
      // The raw bytes are kept as the program wrote them, before any widening for the screen.
      output_.append(buffer, static_cast<size_t>(n));
      if (impl_->ambiguous_wide) {
        const std::string widened =
            impl_->Widened(std::string_view(buffer, static_cast<size_t>(n)));
        vterm_input_write(impl_->vt, widened.data(), widened.size());
      } else {
        vterm_input_write(impl_->vt, buffer, static_cast<size_t>(n));
      }
      got = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) impl_->hung_up = true;  // EIO: the program's side is closed
    break;
  }
  return got;
}

// The condition is tested before the clock, so it is checked at least once even with a timeout of
// 0, and once more after the last pump. Pumps last at most 50 ms because a condition such as Reap
// can turn true with no output to wake poll.
bool PtySession::WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (condition()) return true;
    const int left = MsLeft(deadline);
    if (left == 0) return false;
    Pump(std::min(left, 50));
  }
}

// Rows are joined by newlines and lose their trailing blanks, so a text that runs over two rows
// must contain the newline.
bool PtySession::WaitForText(std::string_view utf8_text, int timeout_ms) {
  return WaitUntil([&] { return Screen().find(utf8_text) != std::string::npos; }, timeout_ms);
}

bool PtySession::WaitForRow(int row, std::string_view utf8_text, int timeout_ms) {
  return WaitUntil([&] { return Row(row) == utf8_text; }, timeout_ms);
}

bool PtySession::WaitForScreen(std::string_view utf8_text, int timeout_ms) {
  return WaitUntil([&] { return Screen() == utf8_text; }, timeout_ms);
}

// A negative `col` accepts any column.
bool PtySession::WaitForCursor(int row, int col, int timeout_ms) {
  return WaitUntil([&] { return CursorRow() == row && (col < 0 || CursorCol() == col); },
                   timeout_ms);
}

bool PtySession::WaitForCursorLine(std::string_view utf8_text, int timeout_ms) {
  return WaitUntil([&] { return Row(CursorRow()).find(utf8_text) != std::string::npos; },
                   timeout_ms);
}

// waitpid hands out a child's status only once, so it is stored here and later calls answer from
// `exited`. A program killed by SIGKILL gives 128 + 9 = 137.
bool PtySession::Reap() {
  if (impl_->exited) return true;
  if (impl_->pid <= 0) return false;
  int raw_status = 0;
  if (waitpid(impl_->pid, &raw_status, WNOHANG) != impl_->pid) return false;
  impl_->exited = true;
  impl_->status = WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : 128 + WTERMSIG(raw_status);
  return true;
}

// Asking also reaps a program that has ended.
bool PtySession::Running() { return impl_->pid > 0 && !Reap(); }

// Output is pumped during the wait, so a program with much to write does not block on a full
// terminal and fail to exit. `status` is set only when the result is true.
bool PtySession::WaitExit(int timeout_ms, int* status) {
  if (impl_->pid <= 0) return false;
  if (!WaitUntil([&] { return Reap(); }, timeout_ms)) return false;
  // What the program wrote last: read until its side of the terminal is
  // closed (a program it left running may keep it open: not for long).
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (!impl_->hung_up && MsLeft(deadline) > 0) Pump(std::min(MsLeft(deadline), 50));
  if (status != nullptr) *status = impl_->status;
  return true;
}

std::string PtySession::Row(int row) const {
  std::string text;
  if (row < 0 || row >= impl_->rows) return text;
  for (int col = 0; col < impl_->cols;) {
    const VTermScreenCell cell = impl_->CellAt(row, col);
    // An empty cell holds 0, and the right half of a wide character holds -1; either one reads as
    // a blank.
    if (cell.chars[0] == 0 || cell.chars[0] == static_cast<uint32_t>(-1)) {
      text.push_back(' ');
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        AppendUtf8(cell.chars[i], &text);
      }
    }
    // A wide character takes two cells but is added once, so a place in the text is not a screen
    // column when such characters come before it.
    col += cell.width > 1 ? cell.width : 1;
  }
  const size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

// Only blank rows at the bottom are dropped: rows "a", "", "b", "" give "a\n\nb".
std::string PtySession::Screen() const {
  std::vector<std::string> rows;
  for (int row = 0; row < impl_->rows; ++row) rows.push_back(Row(row));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string screen;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) screen += "\n";
    screen += rows[i];
  }
  return screen;
}

std::string PtySession::Cell(int row, int col) const {
  if (row < 0 || row >= impl_->rows || col < 0 || col >= impl_->cols) return "";
  // The right half of a wide character gives an empty string, which tells it from a blank cell,
  // given as one space.
  if (col > 0 && impl_->CellAt(row, col - 1).width == 2) return "";
  const VTermScreenCell cell = impl_->CellAt(row, col);
  if (cell.chars[0] == static_cast<uint32_t>(-1)) return "";
  if (cell.chars[0] == 0) return " ";
  std::string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(cell.chars[i], &text);
  }
  return text;
}

int PtySession::CursorRow() const { return impl_->cursor_row; }
int PtySession::CursorCol() const { return impl_->cursor_col; }
bool PtySession::CursorVisible() const { return impl_->cursor_visible; }
bool PtySession::AlternateScreen() const { return impl_->alternate_screen; }
bool PtySession::MouseReporting() const { return impl_->mouse_mode != VTERM_PROP_MOUSE_NONE; }

bool PtySession::Reverse(int row, int col) const {
  if (row < 0 || row >= impl_->rows || col < 0 || col >= impl_->cols) return false;
  return impl_->CellAt(row, col).attrs.reverse != 0;
}

void PtySession::Resize(int rows, int cols) {
  // What the program drew for the old size is taken in first.
  Pump(0);
  impl_->rows = rows;
  impl_->cols = cols;
  // The emulator takes the new size before the program is told, so what the program redraws lands
  // on a screen that already fits.
  vterm_set_size(impl_->vt, rows, cols);
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The terminal sends SIGWINCH to the program's process group.
  if (impl_->master >= 0) ioctl(impl_->master, TIOCSWINSZ, &ws);
}

// Moves down one row at a time and waits for the cursor after each key, so no key is sent before
// the last one took effect. `index` counts from 0, which must be where the cursor starts. A failed
// wait returns before Enter is sent, and callers have to check for the failure themselves.
void OpenLine(PtySession& pty, int index) {
  ASSERT_TRUE(pty.WaitForCursor(0)) << pty.Screen();
  for (int row = 1; row <= index; ++row) {
    pty.Send(keys::kDown);
    ASSERT_TRUE(pty.WaitForCursor(row)) << pty.Screen();
  }
  pty.Send(keys::kEnter);
}

}  // namespace hx::test
