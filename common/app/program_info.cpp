// "--help" and "--version".
#include "common/program_info.h"

#include "common/console.h"

namespace hx {

bool AnswerHelpOrVersion(const std::vector<std::string>& words, const char* program,
                         const std::function<void()>& show_help, bool slash_help) {
  if (words.empty()) return false;
  const std::string& word = words[0];
  if (word == "--version") {
    ConsolePrintf("%s (hx) %s\n", program, HX_VERSION);
  } else if (word == "--help" || (slash_help && word == "/?")) {
    show_help();
    ConsoleWrite("\n");
  } else {
    return false;
  }
  ConsoleFlush();
  return true;
}

}  // namespace hx
