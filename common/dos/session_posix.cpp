// The session's child: fork and exec of /proc/self/exe, the name of the
// chain's last program from /proc before it is reaped, what the chain's
// programs tell of the screen, and the terminal's cursor position report.
#include "session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console.h"
#include "encoding.h"
#include "foreground_posix.h"

namespace hx {
namespace {

// The short name the kernel keeps for a process (its program's file name,
// at most 15 bytes); readable while the process is a zombie. Read with
// plain calls: every program links this file, and a stream would bring the
// stream library into each of them for one line.
std::string ProcessName(const std::string& pid) {
  const int fd = open(("/proc/" + pid + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char line[64];
  ssize_t got;
  do {
    got = read(fd, line, sizeof line);
  } while (got < 0 && errno == EINTR);
  close(fd);
  if (got <= 0) return {};
  const std::string_view text(line, static_cast<size_t>(got));
  return std::string(text.substr(0, text.find('\n')));
}

// Waits for `pid` to end, noting its program's name before reaping it.
ChainEnd WaitChain(pid_t pid) {
  ChainEnd end;
  end.started = true;
  siginfo_t info{};
  int got;
  do {
    got = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
  } while (got < 0 && errno == EINTR);
  end.ended_in_self = got == 0 && ProcessName(std::to_string(pid)) == ProcessName("self");
  int wstatus = 0;
  pid_t done;
  do {
    done = waitpid(pid, &wstatus, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return end;
  if (WIFEXITED(wstatus)) end.exit_status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) end.signal = WTERMSIG(wstatus);
  return end;
}

// What a program of the chain tells the session as it ends: its process
// and its screen output. The session keeps the record in a file of its own
// in memory, which the chain's programs open through the session's entry
// in /proc (named by HXSESSION): only while the session lives.
struct ScreenReport {
  int32_t pid = 0;
  int32_t output = 0;
};

constexpr char kReportPrefix[] = "/proc/";

// The report file's /proc name, "/proc/PID/fd/N"; empty when HXSESSION
// names none (a chain started without a session that listens).
std::string ReportPath() {
  const char* value = std::getenv(kSessionVariable);
  if (value == nullptr) return {};
  unsigned long pid = 0, fd = 0;
  char tail = 0;
  if (std::sscanf(value, "/proc/%lu/fd/%lu%c", &pid, &fd, &tail) != 2) return {};
  return value;
}

bool ReadReport(int fd, ScreenReport* report) {
  return pread(fd, report, sizeof *report, 0) == static_cast<ssize_t>(sizeof *report);
}

void WriteReport(int fd, const ScreenReport& report) {
  ssize_t ignored = pwrite(fd, &report, sizeof report, 0);
  (void)ignored;
}

ScreenOutput OutputOf(const ScreenReport& report, pid_t pid) {
  if (report.pid != pid) return ScreenOutput::kUnknown;
  switch (report.output) {
    case static_cast<int32_t>(ScreenOutput::kAnswered): return ScreenOutput::kAnswered;
    case static_cast<int32_t>(ScreenOutput::kWaiting): return ScreenOutput::kWaiting;
    default: return ScreenOutput::kUnknown;
  }
}

constexpr char kReportName[] = "hxsession";
// The report file is sealed at its size, so that a program never writes
// into anything else that a stale HXSESSION may name once the session is
// gone and its process number is taken again.
constexpr int kReportSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

// The session's report file, made once; -1 when the system gives none.
int SessionReportFd() {
  static const int fd = [] {
    const int made = memfd_create(kReportName, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (made < 0) return -1;
    if (ftruncate(made, sizeof(ScreenReport)) != 0 || fcntl(made, F_ADD_SEALS, kReportSeals) != 0) {
      close(made);
      return -1;
    }
    return made;
  }();
  return fd;
}

// Opens the report file HXSESSION names with `mode`, or gives -1 when the
// name is none or leads elsewhere: only a sealed file in memory of the
// report's name and size is opened (no FIFO or device is ever opened).
int OpenReport(int mode) {
  const std::string path = ReportPath();
  if (path.empty()) return -1;
  const std::string expected = std::string("/memfd:") + kReportName + " (deleted)";
  char target[64];
  const ssize_t length = readlink(path.c_str(), target, sizeof target);
  if (length != static_cast<ssize_t>(expected.size()) ||
      expected.compare(0, expected.size(), target, length) != 0) {
    return -1;
  }
  const int fd = open(path.c_str(), mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat facts {};
  if (fcntl(fd, F_GET_SEALS) != kReportSeals || fstat(fd, &facts) != 0 ||
      facts.st_size != static_cast<off_t>(sizeof(ScreenReport))) {
    close(fd);
    return -1;
  }
  return fd;
}

void TellSession() {
  const int fd = OpenReport(O_WRONLY);
  if (fd < 0) return;
  WriteReport(fd, ScreenReport{static_cast<int32_t>(getpid()),
                               static_cast<int32_t>(ConsoleScreenOutput())});
  close(fd);
}

}  // namespace

void TellSessionAtExit() {
  if (!ReportPath().empty()) std::atexit(TellSession);
}

void TakeChildScreenOutput(pid_t pid) {
  if (ReportPath().empty()) return;
  ScreenReport report;
  const int fd = OpenReport(O_RDONLY);
  const bool read = fd >= 0 && ReadReport(fd, &report);
  if (fd >= 0) close(fd);
  ConsoleSetScreenOutput(read ? OutputOf(report, pid) : ScreenOutput::kUnknown);
}

bool InSessionChain() { return std::getenv(kSessionVariable) != nullptr; }

bool OnTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

ChainEnd RunSelfAsChain(const std::vector<std::string>& args) {
  ConsoleRelease();
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return ChainEnd{};
  self[length] = '\0';
  std::vector<std::string> words = {self};
  for (const std::string& arg : args) words.push_back(ToOwnProgramWord(arg));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // A chain's programs tell what they left on the screen through the report
  // file; without one they are still told they run in a session.
  const int report_fd = SessionReportFd();
  const std::string session_value =
      report_fd < 0 ? std::string("1")
                    : kReportPrefix + std::to_string(getpid()) + "/fd/" + std::to_string(report_fd);
  if (report_fd >= 0) WriteReport(report_fd, ScreenReport{});
  ChainEnd end;
  RunForeground(
      self, argv.data(), [&] { setenv(kSessionVariable, session_value.c_str(), 1); },
      [&](pid_t pid, bool exec_failed) {
        end = WaitChain(pid);
        if (exec_failed) end.started = false;
        ScreenReport report;
        if (report_fd >= 0 && ReadReport(report_fd, &report)) end.screen = OutputOf(report, pid);
      });
  return end;
}

bool QueryCursorPosition(int* row, int* column, int timeout_ms) {
  static bool terminal_silent = false;
  if (terminal_silent || !OnTerminal()) return false;
  ConsoleFlush();
  struct termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
  struct termios raw = saved;
  raw.c_lflag &= ~(ECHO | ICANON);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
  static const char kAsk[] = "\x1b[6n";
  bool answered = write(STDOUT_FILENO, kAsk, sizeof kAsk - 1) == sizeof kAsk - 1;
  // The answer is ESC [ row ; column R; anything typed before it is dropped.
  std::string reply;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (answered) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    struct pollfd p {
      STDIN_FILENO, POLLIN, 0
    };
    const int ready = left.count() <= 0 ? 0 : poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    char c;
    if (ready <= 0 || read(STDIN_FILENO, &c, 1) != 1) {
      answered = false;
      break;
    }
    if (c == '\x1b') reply.clear();
    reply += c;
    if (c == 'R') break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  if (!answered) terminal_silent = true;
  int r = 0, col = 0;
  if (!answered || std::sscanf(reply.c_str(), "\x1b[%d;%dR", &r, &col) != 2) return false;
  *row = r - 1;
  *column = col - 1;
  return true;
}

}  // namespace hx
