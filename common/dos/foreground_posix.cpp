// A program run in the foreground of this process.
#include "foreground_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "session.h"

namespace hx {

bool RunForeground(const char* path, char* const* argv, const std::function<void()>& prepare,
                   const std::function<void(pid_t pid, bool exec_failed)>& wait) {
  // The child reports a failed exec through this pipe, which the exec closes.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Ignored before the fork, so that no interrupt can end this process between the child's start
  // and the wait.
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  const pid_t pid = fork();
  if (pid == 0) {
    // An ignored signal stays ignored across exec, so the child must restore the old handling
    // first.
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    close(report[0]);
    if (prepare) prepare();
    execv(path, argv);
    const int error = errno;
    ssize_t ignored = write(report[1], &error, sizeof error);
    (void)ignored;
    // _exit leaves out the exit handlers and the stdio buffers copied from the parent.
    _exit(127);
  }
  // While this write end stayed open, the read below could never see the end of file that a
  // successful exec produces.
  close(report[1]);
  if (pid > 0) {
    int error = 0;
    ssize_t got;
    do {
      got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    wait(pid, got > 0);
    TakeChildScreenOutput(pid);
  }
  close(report[0]);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return pid > 0;
}

}  // namespace hx
