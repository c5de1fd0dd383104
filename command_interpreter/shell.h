// The interpreter's own state for one run.
#pragma once

#include <map>
#include <string>

namespace hx::command_interpreter {

struct Shell {
  bool echo_on = true;  // batch lines are shown before they run
  bool verify_on = false;
  bool exit_requested = false;
  // Variables set by "set", "path" and "prompt" during this run, upper-case
  // names, as they were given (PATH in its DOS form); the environment the
  // programs get holds them too.
  std::map<std::string, std::string> variables;
};

/// A variable: set during the run, else from the environment; empty when unset.
std::string ShellVariable(const Shell& shell, const std::string& name);

/// Sets a variable (name upper-cased) for the rest of the run and for the
/// programs the run starts; an empty value removes it.
void SetShellVariable(Shell& shell, const std::string& name, const std::string& value);

}  // namespace hx::command_interpreter
