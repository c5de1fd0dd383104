// The command runner.
#include "viewer/command_runner.h"

#include <optional>

#include "console.h"
#include "listed_name.h"
#include "process.h"
#include "text_util.h"
#include "viewer/history.h"
#include "viewer/page.h"
#include "viewer/page_directory.h"

namespace hx::viewer {
void RunCommandLine(ViewerState& state, const std::string& command_line) {
  std::vector<std::string> words = SplitCommandWords(command_line);
  // A word in the quoted form is one file name, whatever bytes it holds.
  const std::optional<std::string> quoted_program = UnquoteName(words[0]);
  words[0] = ToLowerAscii(words[0]);
  ClearScreen(state);

  if (IsDosInternalCommand(words[0])) {
    RunCommandInterpreter(command_line);
    ConsoleWrite("\n------ Hit any key ! ------");
    ConsoleReadKey();
    // The prompt stays on the main screen: the next command's output begins
    // below it, not after it.
    ConsoleWrite("\n");
    ClearScreen(state);
    return;
  }

  // A program gets each quoted name as one argument; a batch file reads its
  // arguments as a command line does, so there they stay quoted.
  const std::string program = quoted_program.value_or(words[0]);
  bool batch = false;
  ResolveProgram(program, &batch);
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i) {
    args.push_back(batch ? words[i] : UnquoteName(words[i]).value_or(words[i]));
  }
  StartProgram(state, program, args, words[0]);
}

void StartProgram(ViewerState& state, const std::string& program,
                  const std::vector<std::string>& args, const std::string& shown_name) {
  const bool pushed = PushHistory(state);
  if (!pushed) {
    ConsoleWrite("Can't write history.");
    ConsoleReadChar();
  }
  ExecReplace(program, args);

  // The viewer goes on here: the record of a start that failed would only
  // lead back to where it is.
  if (pushed) DropHistoryPush(state);
  ConsoleWriteWrapped("Can't execute " + shown_name);
  ConsoleReadKey();
  PageDirectoryChange(state, state.page_path);
  ClearScreen(state);
  DrawPage(state);
}

}  // namespace hx::viewer
