// hxcmd: "hxcmd /c LINE" carries out LINE and exits with its status; without
// /c it reads lines until exit or the end of the input.
#include "command_interpreter/hxcmd.h"

#include "command_interpreter/interpreter.h"
#include "console.h"
#include "program_info.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

constexpr size_t kTypedLineMax = 4096;

int ExitStatus(int status) { return status >= 0 && status <= 255 ? status : 1; }

}  // namespace

int RunHxcmd(const std::vector<std::string>& words) {
  const auto show_help = [] {
    ConsoleWrite(
        "hxcmd [/c line]\n"
        "  /c line  carries out line and ends with its status\n"
        "  without /c, reads lines from the terminal until exit\n"
        "Commands: dir, cd, copy, del, ren, md, rd, type, echo, set, path, ver,\n"
        "vol, date, time, cls, pause, rem, exit, and programs along PATH.\n"
        "See hxcmd(1).");
  };
  if (auto answered = AnswerHelpOrVersion(words, "hxcmd", show_help, true)) return *answered;
  Interpreter interpreter;
  for (size_t i = 0; i < words.size(); ++i) {
    if (!StartsWithFold(words[i], "/c")) continue;
    // The words after /c are the line ("/cdir" glues its first word on).
    std::string line = words[i].substr(2);
    for (size_t j = i + 1; j < words.size(); ++j) {
      if (!line.empty()) line += ' ';
      line += words[j];
    }
    int status = interpreter.RunLine(line);
    ConsoleFlush();
    return ExitStatus(status);
  }

  int status = 0;
  std::string line;
  while (!interpreter.exit_requested()) {
    ConsoleWrite(interpreter.Prompt());
    if (!ConsoleReadLine(&line, kTypedLineMax)) break;
    ConsoleWrite("\n");
    status = interpreter.RunLine(line);
  }
  ConsoleFlush();
  return ExitStatus(status);
}

}  // namespace hx::command_interpreter
