// hxcmd's line parsing on any line. Checks: a pipe is always refused;
// redirection files are never empty and hold no blank; the command name holds
// no blank or switch; the words of the tail are non-empty and in it; batch
// argument substitution without arguments never makes a line longer.
#include <string>

#include "command_interpreter/arguments.h"
#include "command_interpreter/command_line.h"
#include "fuzz/fuzz_support.h"

namespace {

// True when `s` holds `c` as a character of its own.
bool HoldsCharacter(std::string_view s, char c) { return hx::SjisFind(s, c) != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::string_view line = hx::fuzz::AsText(data, size);
  hx::command_interpreter::ParsedLine parsed = hx::command_interpreter::ParseLine(line);
  if (HoldsCharacter(line, '|')) Check(!parsed.error.empty(), "a pipe is refused");
  if (parsed.error.empty()) {
    for (const std::string* file : {&parsed.input_file, &parsed.output_file}) {
      Check(!HoldsCharacter(*file, ' ') && !HoldsCharacter(*file, '\t'), "file holds no blank");
      Check(!HoldsCharacter(*file, '<') && !HoldsCharacter(*file, '>'),
            "file holds no redirection");
    }
    if (HoldsCharacter(line, '<')) Check(!parsed.input_file.empty(), "< names a file");
    if (HoldsCharacter(line, '>')) Check(!parsed.output_file.empty(), "> names a file");
    Check(!HoldsCharacter(parsed.command, ' ') && !HoldsCharacter(parsed.command, '/'),
          "the command name ends at a blank or switch");
    Check(!HoldsCharacter(parsed.command, '<') && !HoldsCharacter(parsed.command, '>') &&
              !HoldsCharacter(parsed.tail, '<') && !HoldsCharacter(parsed.tail, '>'),
          "redirections are taken out");
    Check(parsed.command.size() + parsed.tail.size() <= line.size(), "nothing is added");
  }

  std::vector<std::string> words = hx::command_interpreter::SplitWords(line);
  size_t total = 0;
  for (const std::string& word : words) {
    Check(!word.empty(), "words are not empty");
    Check(word.front() != ' ' && word.front() != '\t', "a word does not begin with a blank");
    Check(line.find(word) != std::string_view::npos, "a word is part of the line");
    total += word.size();
  }
  Check(total <= line.size(), "words are no longer than the line");

  std::string trimmed = hx::command_interpreter::TrimBlanks(line);
  Check(line.find(trimmed) != std::string_view::npos, "trimming only cuts");
  Check(hx::command_interpreter::SubstituteBatchArguments(line, {}).size() <= line.size(),
        "substitution without arguments never grows");
  std::string with_args = hx::command_interpreter::SubstituteBatchArguments(line, {"A", "B"});
  Check(with_args.find("%0") == std::string::npos || HoldsCharacter(line, '%'), "%0 is replaced");

  hx::command_interpreter::Arguments arguments = hx::command_interpreter::ParseArguments(line);
  for (const std::string& flag : arguments.switches) {
    Check(!flag.empty() && flag[0] == '/', "a switch begins with /");
    for (char c : flag) Check(c < 'A' || c > 'Z', "switches are lower-cased");
  }
  return 0;
}
