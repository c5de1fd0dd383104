// Web addresses in buttons.
#include "viewer/web_link.h"

#include <vector>

#include "text_util.h"
#include "viewer/command_runner.h"
#include "viewer/page.h"

namespace hx::viewer {

// One character for one, so the length stays: "a<1>" becomes "a(1)".
std::string WebAddressOfTarget(std::string_view target) {
  std::string address(target);
  for (char& c : address) {
    if (c == '<') c = '(';
    if (c == '>') c = ')';
  }
  return address;
}

bool OpenWebAddress(ViewerState& state, std::string_view target) {
  if (state.config.url_command.empty()) return false;
  std::vector<std::string> words;
  for (std::string& word : SplitCommandWords(state.config.url_command)) {
    // An empty word, as from doubled blanks, must not become the program's name or an argument.
    if (!word.empty()) words.push_back(std::move(word));
  }
  if (words.empty()) return false;
  const std::string program = words[0];
  words.erase(words.begin());
  words.push_back(WebAddressOfTarget(target));
  // Cleared only once there is a program to start: a false return leaves the screen as it was.
  ClearScreen(state);
  StartProgram(state, program, words, program);
  return true;
}

}  // namespace hx::viewer
