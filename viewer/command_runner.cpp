// The command runner.
#include "viewer/command_runner.h"

#include "common/console.h"
#include "common/process.h"
#include "common/text_util.h"
#include "viewer/history.h"
#include "viewer/page.h"
#include "viewer/page_directory.h"

namespace hx::viewer {
namespace {

constexpr const char* kInternalCommands[] = {
    "dir/w", "md",    "mkdir",  "chdir", "cls",   "rd",   "rmdir",  "exit",  "copy",
    "ctty",  "date",  "del",    "erase", "echo",  "path", "pause",  "prompt", "rem",
    "set",   "time",  "type",   "ver",   "verify", "vol", "dir",
};

}  // namespace

std::vector<std::string> SplitCommandWords(std::string_view command_line) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t blank = command_line.find(' ', start);
    if (blank == std::string_view::npos) {
      words.emplace_back(command_line.substr(start));
      return words;
    }
    words.emplace_back(command_line.substr(start, blank - start));
    start = blank + 1;
  }
}

bool IsDosInternalCommand(std::string_view first_word) {
  for (const char* name : kInternalCommands) {
    if (first_word == name) return true;
  }
  return false;
}

void RunCommandLine(ViewerState& state, const std::string& command_line) {
  std::vector<std::string> words = SplitCommandWords(command_line);
  words[0] = ToLowerAscii(words[0]);
  ClearScreen(state);

  if (IsDosInternalCommand(words[0])) {
    RunCommandInterpreter(command_line);
    ConsoleWrite("\n------ Hit any key ! ------");
    ConsoleReadKey();
    ClearScreen(state);
    return;
  }

  if (!PushHistory(state)) {
    ConsoleWrite("Can't write history.");
    ConsoleReadChar();
  }
  const std::vector<std::string> args(words.begin() + 1, words.end());
  ExecReplace(words[0], args);

  ConsolePrintf("Can't execute %s", words[0].c_str());
  ConsoleReadKey();
  PageDirectoryChange(state, state.page_path);
  ClearScreen(state);
  DrawPage(state);
}

}  // namespace hx::viewer
