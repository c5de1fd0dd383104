// A test program of the console layer, run by the terminal tests.
//   keyecho keys [STOP]  shows "keys ready, page P", then every key code read
//                        as "key N is CODE." (" shift." when the Shift test
//                        holds) on a row of its own, until the code STOP (default 27).
//   keyecho chars [STOP] the same with ConsoleReadCharEcho ("char N is CODE.").
//   keyecho release CMD  reads a key, gives the terminal back, runs CMD with
//                        system(), then shows "again ready" and one more key.
//   keyecho write HEX... writes the bytes given in hex at row 1, then "[end]",
//                        and waits for a key.
//   keyecho line MAX [esc]  reads a line of at most MAX bytes (ESC cancels
//                        with "esc") and shows its bytes in hex as "line: ..."
//                        (or "no line: ..." when the read said false).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.h"

namespace {

// Shows each code read on a row of its own, a fresh screen when the page is full.
int EchoCodes(const char* what, int (*read)(), int stop_code) {
  const auto header = [what] {
    const int page_size = hx::ConsoleClearScreen();
    hx::ConsoleShowCursor(false);
    hx::ConsolePrintf("%s ready, page %d", what, page_size);
  };
  header();
  for (int count = 1;; ++count) {
    const int code = read();
    const int row = (count - 1) % 23 + 1;
    if (row == 1 && count > 1) header();
    hx::ConsolePlaceCursor(0, row);
    hx::ConsolePrintf("%s %d is %d%s.", what, count, code, hx::ConsoleShiftHeld() ? " shift" : "");
    if (code == stop_code) break;
  }
  hx::ConsolePrintf("\n%s done", what);
  return 0;
}

int Release(const char* command) {
  hx::ConsoleClearScreen();
  hx::ConsoleWrite("release ready");
  hx::ConsoleReadKey();
  hx::ConsoleRelease();
  const int status = std::system(command);
  hx::ConsolePrintf("\nagain ready (%d)", status);
  hx::ConsolePrintf("\nkey is %d.", hx::ConsoleReadKey());
  return 0;
}

int WriteBytes(int argc, char** argv) {
  std::string bytes;
  for (int i = 0; i < argc; ++i) {
    for (const char* p = argv[i]; p[0] != '\0' && p[1] != '\0'; p += 2) {
      const char pair[3] = {p[0], p[1], '\0'};
      bytes.push_back(static_cast<char>(std::strtol(pair, nullptr, 16)));
    }
  }
  hx::ConsoleClearScreen();
  hx::ConsoleWrite("write ready");
  hx::ConsolePlaceCursor(0, 1);
  hx::ConsoleWrite(bytes);
  hx::ConsoleWrite("[end]");
  hx::ConsoleReadKey();
  return 0;
}

int ReadLine(size_t max_bytes, bool esc_cancels) {
  hx::ConsoleClearScreen();
  hx::ConsoleWrite("line> ");
  std::string line;
  const bool read = hx::ConsoleReadLine(&line, max_bytes, esc_cancels);
  hx::ConsoleWrite(read ? "line:" : "no line:");
  for (unsigned char c : line) hx::ConsolePrintf(" %02x", c);
  hx::ConsoleWrite("\n");
  return read ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "keys";
  const int stop_code = argc > 2 ? std::atoi(argv[2]) : 27;
  if (mode == "keys") return EchoCodes("key", hx::ConsoleReadKey, stop_code);
  if (mode == "chars") return EchoCodes("char", hx::ConsoleReadCharEcho, stop_code);
  if (mode == "release" && argc > 2) return Release(argv[2]);
  if (mode == "write") return WriteBytes(argc - 2, argv + 2);
  if (mode == "line") {
    return ReadLine(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 80,
                    argc > 3 && std::strcmp(argv[3], "esc") == 0);
  }
  std::fprintf(stderr,
               "usage: keyecho keys|chars [STOP] | release CMD | write HEX... | line MAX [esc]\n");
  return 2;
}
