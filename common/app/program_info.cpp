// "--help", "--version" and unknown "--" options.
#include "program_info.h"

#include "console.h"

namespace hx {

std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& words, const char* program,
                                       const std::function<void()>& show_help, bool slash_help) {
  // Only the first word is looked at, so "--help" after another word is left to the program.
  if (words.empty()) return std::nullopt;
  const std::string& word = words[0];
  int status = 0;
  if (word == "--version") {
    ConsolePrintf("%s (hx) %s\n", program, HX_VERSION);
  } else if (word == "--help" || (slash_help && word == "/?")) {
    show_help();
    ConsoleWrite("\n");
  } else if (word.size() > 2 && word.starts_with("--")) {
    ConsolePrintf("%s: unknown option %s\n", program, word.c_str());
    show_help();
    ConsoleWrite("\n");
    status = kUsageStatus;
  } else {
    // A bare "--" ends here too, as its 2 characters fail the test for more than 2. Nothing was
    // written, so no flush is needed.
    return std::nullopt;
  }
  ConsoleFlush();
  return status;
}

}  // namespace hx
