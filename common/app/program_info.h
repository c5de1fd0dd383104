// The words every program answers the same way: "--help" and "--version".
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hx {

/// Answers a first word of exactly "--help" (also "/?" when `slash_help`) by
/// calling `show_help`, or of exactly "--version" with "NAME (hx) VERSION";
/// returns true when it answered (the program then ends with status 0). Any
/// other first word, "--HELP" or "--help2" included, is left to the program.
bool AnswerHelpOrVersion(const std::vector<std::string>& words, const char* program,
                         const std::function<void()>& show_help, bool slash_help = false);

}  // namespace hx
