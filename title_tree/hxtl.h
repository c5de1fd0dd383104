// hxtl as a whole: command line, questions, the title tree page and the viewer.
#pragma once

#include <string>
#include <vector>

namespace hx::title_tree {

struct HxtlNames {
  std::string start_page;
  std::string output_page;
  bool confirm = false;  // only a bare command line asks before it starts
};

/// The start page, output page and start confirmation from the words after
/// the program name.
HxtlNames NamesFromWords(const std::vector<std::string>& words);

/// Runs hxtl; returns the exit status (the viewer's own when it was started).
int RunHxtl(const std::vector<std::string>& words);

}  // namespace hx::title_tree
