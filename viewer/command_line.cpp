// The viewer's command line.
#include "viewer/command_line.h"

#include <algorithm>

#include "text_util.h"

namespace hx::viewer {

StartArguments ParseCommandLine(const std::vector<std::string>& words) {
  StartArguments args;
  for (const std::string& word : words) {
    // An empty word (a command line ending in a blank) is no word at all.
    if (word.empty()) continue;
    args.has_words = true;
    if (word[0] == '-') {
      if (word.size() >= 2 && word[1] == '\\') {
        args.start_line = std::max(0L, ParseCInt(std::string_view(word).substr(2)));
      } else {
        args.keyword = word.substr(1);
      }
    } else if (word[0] == '/') {
      // Options of other versions: ignored.
    } else {
      args.page_path = word;
    }
  }
  return args;
}

void ApplyStartArguments(const StartArguments& args, ViewerState& state) {
  if (args.page_path) state.page_path = *args.page_path;
  if (args.keyword) state.startup_keyword = FitCapacity(*args.keyword, kSettingCapacity);
  if (args.start_line) {
    // The line index may exceed the int range of the position; clamp it to
    // what a page can hold so that the division below stays meaningful.
    const long lines_max = state.config.page_limit.lines_max;
    const long line = std::min<long>(*args.start_line, lines_max < 0 ? kLineIndexMax : lines_max);
    state.page_number = static_cast<int>(line / state.page_size);
    state.pending_start_row = static_cast<int>(line % state.page_size);
  }
}

}  // namespace hx::viewer
