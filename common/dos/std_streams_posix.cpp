// Redirection of the process's standard streams on a POSIX host. The platform
// layer starts programs with our standard streams, so pointing those at a
// file for the run is how "<" and ">" reach a program.
#include "std_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include "dos_path.h"

namespace hx {
namespace {

constexpr char kNullDevice[] = "/dev/null";

// Opens the host file and puts it in place of `target`, keeping the old one in `*saved`.
bool ReplaceWithHost(int target, const std::string& host, int flags, int* saved) {
  if (host.empty()) return false;
  int fd = open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (*saved < 0) *saved = fcntl(target, F_DUPFD_CLOEXEC, 3);
  bool ok = *saved >= 0 && dup2(fd, target) >= 0;
  close(fd);
  return ok;
}

bool Replace(int target, const std::string& dos_path, int flags, int* saved) {
  return ReplaceWithHost(target, DosToHostPath(DosAbsolutePath(dos_path)), flags, saved);
}

void Restore(int target, int* saved) {
  if (*saved < 0) return;
  dup2(*saved, target);
  close(*saved);
  *saved = -1;
}

}  // namespace

StandardStreamRedirect::~StandardStreamRedirect() {
  Restore(STDIN_FILENO, &saved_input_);
  Restore(STDOUT_FILENO, &saved_output_);
}

bool StandardStreamRedirect::Input(const std::string& dos_path) {
  return Replace(STDIN_FILENO, dos_path, O_RDONLY, &saved_input_);
}

bool StandardStreamRedirect::EmptyInput() {
  return ReplaceWithHost(STDIN_FILENO, kNullDevice, O_RDONLY, &saved_input_);
}

bool StandardStreamRedirect::DiscardOutput() {
  return ReplaceWithHost(STDOUT_FILENO, kNullDevice, O_WRONLY, &saved_output_);
}

bool StandardStreamRedirect::Output(const std::string& dos_path, bool append) {
  return Replace(STDOUT_FILENO, dos_path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC),
                 &saved_output_);
}

}  // namespace hx
