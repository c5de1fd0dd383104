// Parsing of one interpreter line: redirections, the command name and its
// words. Pure functions over CP932 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hx::command_interpreter {

/// One line with its redirections taken out.
struct ParsedLine {
  std::string command;      // the command name as typed ("dir", "C:\BIN\TOOL.EXE")
  std::string tail;         // everything after the name, as typed ("/w", " a.txt b")
  std::string input_file;   // "<" file, empty when none
  std::string output_file;  // ">" or ">>" file, empty when none
  bool append = false;      // ">>"
  std::string error;        // a message when the line cannot be run
};

/// Takes "<", ">" and ">>" with their file names out of `line` and splits the
/// rest into the command name and its tail. The name ends at a blank, a tab
/// or "/" ("dir/w" is dir with /w); "cd\" and "cd.." split after an internal
/// command name. A "|" anywhere is refused in `error`.
ParsedLine ParseLine(std::string_view line);

/// The words of a tail: blanks and tabs separate, runs of them count once.
std::vector<std::string> SplitWords(std::string_view tail);

/// A tail without its leading blanks and tabs and its trailing ones.
std::string TrimBlanks(std::string_view text);

/// Replaces %0 to %9 with the batch arguments (missing ones are empty) and
/// "%%" with "%"; every other "%" stays.
std::string SubstituteBatchArguments(std::string_view line, const std::vector<std::string>& args);

}  // namespace hx::command_interpreter
