// The interpreter's own state for one run.
#pragma once

#include <map>
#include <string>

namespace hx::command_interpreter {

struct Shell {
  bool echo_on = true;        // batch lines are shown before they run
  bool verify_on = false;
  bool exit_requested = false;
  // Variables set by "set", "path" and "prompt" during this run, upper-case
  // names; they overlay the environment the run started with.
  std::map<std::string, std::string> variables;
};

/// A variable: set during the run, else from the environment; empty when unset.
std::string ShellVariable(const Shell& shell, const std::string& name);

}  // namespace hx::command_interpreter
