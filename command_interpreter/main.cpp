// hxcmd: the DOS-style command interpreter. "hxcmd /c LINE" carries out LINE
// and exits with its status; without /c it reads lines until exit or the end
// of the input.
#include <string>
#include <vector>

#include "command_interpreter/interpreter.h"
#include "common/console.h"
#include "common/platform.h"
#include "common/text_util.h"

namespace {

constexpr size_t kTypedLineMax = 4096;

int ExitStatus(int status) { return status >= 0 && status <= 255 ? status : 1; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words = hx::PlatformStart(argc, argv);
  hx::cmd::Interpreter interpreter;
  for (size_t i = 0; i < words.size(); ++i) {
    if (!hx::StartsWithFold(words[i], "/c")) continue;
    // The words after /c are the line ("/cdir" glues its first word on).
    std::string line = words[i].substr(2);
    for (size_t j = i + 1; j < words.size(); ++j) {
      if (!line.empty()) line += ' ';
      line += words[j];
    }
    int status = interpreter.RunLine(line);
    hx::ConsoleFlush();
    return ExitStatus(status);
  }

  int status = 0;
  std::string line;
  while (!interpreter.exit_requested()) {
    hx::ConsoleWrite(interpreter.Prompt());
    if (!hx::ConsoleReadLine(&line, kTypedLineMax)) break;
    hx::ConsoleWrite("\n");
    status = interpreter.RunLine(line);
  }
  hx::ConsoleFlush();
  return ExitStatus(status);
}
