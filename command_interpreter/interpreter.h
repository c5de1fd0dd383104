// The command interpreter: one line at a time, internal commands, drive
// changes, redirections, batch files and other programs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command_interpreter/command_line.h"
#include "command_interpreter/output.h"
#include "command_interpreter/shell.h"
#include "std_streams.h"

namespace hx::command_interpreter {

class Interpreter {
 public:
  /// Carries out one line; returns 0 on success, non-zero on failure (the
  /// exit status of a program it ran).
  int RunLine(std::string_view line);
  /// Runs a batch file line by line; `args` are %0 to %9 (the name as typed first).
  int RunBatch(const std::string& dos_path, const std::vector<std::string>& args);
  /// The prompt for interactive input.
  std::string Prompt() const;
  bool exit_requested() const { return shell_.exit_requested; }

 private:
  int RunProgram(const ParsedLine& parsed, StandardStreamRedirect& streams, Output& console);
  // One batch file; a line that starts another batch leaves it in next_batch_.
  int RunOneBatch(const std::string& dos_path, const std::vector<std::string>& args);

  struct BatchStart {
    std::string dos_path;
    std::vector<std::string> args;
  };
  Shell shell_;
  bool in_batch_ = false;
  bool has_next_batch_ = false;
  BatchStart next_batch_;
};

}  // namespace hx::command_interpreter
