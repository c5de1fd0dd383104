// A test program of the console layer, run by the terminal tests.
//   keyecho keys [STOP]  shows "keys ready", then every key code read as
//                        "key N is CODE." (" shift." when the Shift test holds)
//                        on a row of its own, until the code STOP (default 27).
//   keyecho write HEX... writes the bytes given in hex at row 1, then "[end]",
//                        and waits for a key.
//   keyecho line MAX     reads a line of at most MAX bytes and shows its bytes
//                        in hex as "line: ..." (or "no line").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/console.h"

namespace {

int EchoKeys(int stop_code) {
  int page_size = hx::ConsoleClearScreen();
  hx::ConsoleShowCursor(false);
  hx::ConsoleWrite("keys ready");
  for (int count = 1;; ++count) {
    const int code = hx::ConsoleReadKey();
    const int row = (count - 1) % page_size + 1;
    if (row == 1 && count > 1) {
      page_size = hx::ConsoleClearScreen();
      hx::ConsoleWrite("keys ready");
    }
    hx::ConsolePlaceCursor(0, row);
    hx::ConsolePrintf("key %d is %d%s.", count, code, hx::ConsoleShiftHeld() ? " shift" : "");
    if (code == stop_code) break;
  }
  hx::ConsoleWrite("\nkeys done");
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

int ReadLine(size_t max_bytes) {
  hx::ConsoleClearScreen();
  hx::ConsoleWrite("line> ");
  std::string line;
  if (!hx::ConsoleReadLine(&line, max_bytes)) {
    hx::ConsoleWrite("no line\n");
    return 1;
  }
  hx::ConsoleWrite("line:");
  for (unsigned char c : line) hx::ConsolePrintf(" %02x", c);
  hx::ConsoleWrite("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "keys";
  if (mode == "keys") return EchoKeys(argc > 2 ? std::atoi(argv[2]) : 27);
  if (mode == "write") return WriteBytes(argc - 2, argv + 2);
  if (mode == "line") return ReadLine(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 80);
  std::fprintf(stderr, "usage: keyecho keys [STOP] | write HEX... | line MAX\n");
  return 2;
}
