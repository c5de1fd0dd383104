// hxmove as a whole: command line, confirmation and the copy or move run.
#pragma once

#include <string>
#include <vector>

namespace hx::tag_mover {

/// Runs hxmove on the words after the program name; returns the exit status.
int RunHxmove(const std::vector<std::string>& words);

}  // namespace hx::tag_mover
