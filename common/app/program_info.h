// The words every program answers the same way: "--help", "--version" and an
// option of that form that the program does not know.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hx {

/// The exit status of a run that failed, and of a command line refused.
inline constexpr int kFailureStatus = 1;
inline constexpr int kUsageStatus = 2;

/// Answers a first word of exactly "--help" (also "/?" when `slash_help`) by
/// calling `show_help`, or of exactly "--version" with "NAME (hx) VERSION":
/// the program then ends with status 0. Any other first word that begins
/// with "--" and holds more (an option no program knows) is refused with
/// "NAME: unknown option WORD" and the usage: status kUsageStatus. Returns
/// the status to end with when it answered, else nothing (a single "-", a
/// word with a "/" switch or any other word is left to the program).
std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& words, const char* program,
                                       const std::function<void()>& show_help,
                                       bool slash_help = false);

}  // namespace hx
