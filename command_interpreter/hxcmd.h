// hxcmd: one run of the command interpreter, on its command line.
#pragma once

#include <string>
#include <vector>

namespace hx::command_interpreter {

/// "/c LINE" carries out LINE and returns its status; without /c, reads
/// lines until exit or the end of the input and returns the last status.
int RunHxcmd(const std::vector<std::string>& words);

}  // namespace hx::command_interpreter
