// The session's child: fork and exec of /proc/self/exe, the name of the
// chain's last program from /proc before it is reaped, and the terminal's
// cursor position report.
#include "session.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "console.h"
#include "encoding.h"
#include "foreground_posix.h"

namespace hx {
namespace {

// The short name the kernel keeps for a process (its program's file name,
// at most 15 bytes); readable while the process is a zombie.
std::string ProcessName(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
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

}  // namespace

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

  ChainEnd end;
  RunForeground(
      self, argv.data(), [] { setenv(kSessionVariable, "1", 1); },
      [&](pid_t pid, bool exec_failed) {
        end = WaitChain(pid);
        if (exec_failed) end.started = false;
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
