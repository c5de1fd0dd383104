// The words of a command's tail, with its switches ("/w") told apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_interpreter/output.h"

namespace hx::command_interpreter {

struct Arguments {
  std::vector<std::string> words;     // everything that is no switch
  std::vector<std::string> switches;  // "/w", "/p", lower-cased, one per letter group
  std::vector<bool> literal;          // per word: it came in the quoted form
  bool Has(std::string_view flag) const;
  /// True when word `i` came in the quoted form: one name, taken as it is.
  bool IsLiteral(size_t i) const { return i < literal.size() && literal[i]; }
  /// True when word `i` is a pattern: it holds "*" or "?" and did not come
  /// in the quoted form, where they are characters of the name.
  bool IsPattern(size_t i) const;
};

/// The file a word in the quoted form of a page names (common/listed_name.h),
/// or the name between the double quotes of another quoted word, taken as it
/// is: no switch, redirection or wildcard in it counts. Nothing for words
/// without quotes around them.
std::optional<std::string> QuotedFileWord(std::string_view word);

/// Splits a tail into words; a "/" starts a switch, also glued to a word
/// ("a.txt/v" is a.txt and /v); a word in the quoted form is one file name.
Arguments ParseArguments(std::string_view tail);

/// No upper bound for WordCountFits.
inline constexpr size_t kAnyWordCount = static_cast<size_t>(-1);

/// True when `args` holds `min` to `max` words; otherwise prints what DOS
/// does ("Required parameter missing", "Too many parameters").
bool WordCountFits(const Arguments& args, size_t min, size_t max, Output& out);

/// The files (no directories) that a pattern names, in the finder's order,
/// as the directory spells them. A `literal` name is no pattern: it names
/// the one file of that very name, "*" and "?" included.
std::vector<std::string> MatchingFiles(const std::string& pattern, bool literal = false);

}  // namespace hx::command_interpreter
