// Asks the terminal how wide it draws an East Asian ambiguous character.
#include "common/ambiguous_width.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/console_internal.h"

namespace hx {
namespace {

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// The column of a cursor position report "ESC [ row ; column R" in `reply`,
// or 0 while it holds none.
int ReportedColumn(const std::string& reply) {
  const size_t start = reply.rfind("\x1b[");
  if (start == std::string::npos) return 0;
  int row = 0, column = 0;
  char end = 0;
  if (std::sscanf(reply.c_str() + start, "\x1b[%d;%d%c", &row, &column, &end) != 3) return 0;
  return end == 'R' ? column : 0;
}

}  // namespace

std::optional<bool> MeasureAmbiguousWide(int timeout_ms) {
  const int tty = console_internal::TtyFd();
  if (tty < 0 || !console_internal::TakeRawMode()) return std::nullopt;
  console_internal::FlushOutput();
  // ○ (U+25CB) at the start of the row, then the cursor query; the screen
  // is cleared right after.
  static constexpr char kProbe[] = "\r\xE2\x97\x8B\x1b[6n";
  if (write(tty, kProbe, sizeof kProbe - 1) != static_cast<ssize_t>(sizeof kProbe - 1))
    return std::nullopt;
  std::string reply;
  const long deadline = NowMs() + timeout_ms;
  int column = 0;
  while (column == 0) {
    const long left = deadline - NowMs();
    if (left <= 0) break;
    pollfd ready{tty, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left)) <= 0) break;
    char bytes[64];
    const ssize_t n = read(tty, bytes, sizeof bytes);
    if (n <= 0) break;
    reply.append(bytes, static_cast<size_t>(n));
    column = ReportedColumn(reply);
  }
  static constexpr char kErase[] = "\r\x1b[K";
  (void)!write(tty, kErase, sizeof kErase - 1);
  if (column == 0) return std::nullopt;
  return column >= 3;  // the character took two columns
}

}  // namespace hx
