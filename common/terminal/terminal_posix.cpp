// The terminal device and its raw mode, given back on exit and on fatal signals.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console.h"
#include "console_internal.h"

namespace hx::console_internal {
namespace {

constexpr int kNotOpened = -2;
int g_tty = kNotOpened;
// Read by the signal handler: the modes as found, and whether raw mode is on.
struct termios g_saved;
struct termios g_raw_modes;  // the modes while a key is read
volatile sig_atomic_t g_raw = 0;
bool g_signals_on = false;  // raw mode, but Ctrl+C and the like give signals again
int g_erase = 0x7F;
volatile sig_atomic_t g_alternate_screen = 0;
volatile sig_atomic_t g_mouse = 0;
int g_resize_pipe[2] = {-1, -1};

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT,
                                 SIGBUS,  SIGFPE, SIGILL, SIGPIPE, SIGXCPU, SIGXFSZ};

// Only async-signal-safe calls: give the modes back, show the cursor, and let
// the signal do what it would have done.
void OnFatalSignal(int sig) {
  if (g_mouse) {
    static const char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";
    ssize_t ignored = write(STDOUT_FILENO, kMouseOff, sizeof kMouseOff - 1);
    (void)ignored;
    g_mouse = 0;
  }
  if (g_alternate_screen) {
    static const char kMainScreen[] = "\x1b[?1049l";
    ssize_t ignored = write(STDOUT_FILENO, kMainScreen, sizeof kMainScreen - 1);
    (void)ignored;
    g_alternate_screen = 0;
  }
  if (g_raw) {
    tcsetattr(g_tty, TCSANOW, &g_saved);
    static const char kShowCursor[] = "\x1b[?25h";
    ssize_t ignored = write(g_tty, kShowCursor, sizeof kShowCursor - 1);
    (void)ignored;
    g_raw = 0;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void InstallSignalHandlersOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : kFatalSignals) {
    struct sigaction current;
    if (sigaction(sig, nullptr, &current) != 0) continue;
    // A signal the program (or its parent) ignores or handles stays that way.
    if (current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
}

void OnExit() { ConsoleRelease(); }

// Only wakes the key read; a full pipe already holds a wake-up.
void OnResize(int) {
  const int saved_errno = errno;
  const char byte = 0;
  ssize_t ignored = write(g_resize_pipe[1], &byte, 1);
  (void)ignored;
  errno = saved_errno;
}

}  // namespace

int TtyFd() {
  if (g_tty == kNotOpened) {
    g_tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (g_tty >= 0 && !isatty(g_tty)) {
      close(g_tty);
      g_tty = -1;
    }
  }
  return g_tty;
}

void RegisterExitHandler() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit(OnExit);
}

bool TakeRawMode() {
  if (g_raw) {
    if (g_signals_on && tcsetattr(g_tty, TCSANOW, &g_raw_modes) != 0) return false;
    g_signals_on = false;
    return true;
  }
  const int fd = TtyFd();
  if (fd < 0) return false;
  struct termios found;
  if (tcgetattr(fd, &found) != 0) return false;
  RegisterExitHandler();
  InstallSignalHandlersOnce();
  g_saved = found;
  g_erase = found.c_cc[VERASE] == _POSIX_VDISABLE ? 0x7F : found.c_cc[VERASE];
  struct termios raw = found;
  // Ctrl+S/Ctrl+Q are keys, not flow control; Enter stays CR (13); bytes stay 8 bits.
  raw.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK | PARMRK);
  // No echo, no line assembly, Ctrl+C/Ctrl+Z/Ctrl+\ are keys, no Ctrl+V quoting.
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // Output processing stays as found: line ends are written as CR LF by us.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSANOW keeps keys typed ahead; TCSAFLUSH would drop them.
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return false;
  g_raw_modes = raw;
  g_raw = 1;
  g_signals_on = false;
  return true;
}

void EndKeyRead() {
  if (!g_raw || g_signals_on || (g_saved.c_lflag & ISIG) == 0) return;
  // Only the signals come back: echo and line assembly stay off, so that
  // keys typed ahead neither show on the screen nor wait for Enter.
  struct termios between = g_raw_modes;
  between.c_lflag |= ISIG;
  if (tcsetattr(g_tty, TCSANOW, &between) == 0) g_signals_on = true;
}

void ReleaseRawMode() {
  if (!g_raw) return;
  tcsetattr(g_tty, TCSANOW, &g_saved);
  g_raw = 0;
  g_signals_on = false;
}

void NoteScreenModes(bool alternate_screen, bool mouse) {
  if (alternate_screen || mouse) InstallSignalHandlersOnce();
  g_alternate_screen = alternate_screen;
  g_mouse = mouse;
}

int ResizeFd() {
  static const bool installed = [] {
    if (pipe2(g_resize_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGWINCH, &action, nullptr) == 0;
  }();
  return installed ? g_resize_pipe[0] : -1;
}

int EraseByte() {
  if (!g_raw) {
    struct termios t;
    const int fd = TtyFd();
    if (fd >= 0 && tcgetattr(fd, &t) == 0 && t.c_cc[VERASE] != _POSIX_VDISABLE) {
      return t.c_cc[VERASE];
    }
  }
  return g_erase;
}

}  // namespace hx::console_internal
