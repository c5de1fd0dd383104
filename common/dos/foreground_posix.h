// A program run in a child as a shell runs one in the foreground (for the
// POSIX side of the platform layer only).
#pragma once

#include <sys/types.h>

#include <functional>

namespace hx {

/// Starts `path` with `argv` in a child. SIGINT and SIGQUIT are the child's
/// while it runs: this process ignores them until `wait` returns. `prepare`
/// (when given) runs in the child just before the exec. `wait` gets the
/// child's pid and whether its exec failed, and is to wait for it; then
/// what the child told of the screen becomes this program's (session.h).
/// False when no child could be made.
bool RunForeground(const char* path, char* const* argv, const std::function<void()>& prepare,
                   const std::function<void(pid_t pid, bool exec_failed)>& wait);

}  // namespace hx
