// The table of internal commands.
#include "command_interpreter/commands.h"

#include <iterator>

#include "env.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

// Maps command names to their functions through one fixed table, which serves both to find a
// command and to tell whether a word is one, as line parsing asks. Variables set through the shell
// are stored in its own map and in the environment alike, and reads try the map first.
struct CommandEntry {
  const char* name;
  CommandFunction function;
};

// Synonyms such as "md" and "mkdir" are separate rows with the same function. A name added here
// also starts to split from a glued "\" or dots in ParseLine.
constexpr CommandEntry kCommands[] = {
    {"dir", CommandDir},   {"md", CommandMd},       {"mkdir", CommandMd},
    {"cd", CommandCd},     {"chdir", CommandCd},    {"cls", CommandCls},
    {"rd", CommandRd},     {"rmdir", CommandRd},    {"exit", CommandExit},
    {"copy", CommandCopy}, {"ctty", CommandCtty},   {"date", CommandDate},
    {"del", CommandDel},   {"erase", CommandDel},   {"echo", CommandEcho},
    {"path", CommandPath}, {"pause", CommandPause}, {"prompt", CommandPrompt},
    {"rem", CommandRem},   {"set", CommandSet},     {"time", CommandTime},
    {"type", CommandType}, {"ver", CommandVer},     {"verify", CommandVerify},
    {"vol", CommandVol},   {"ren", CommandRen},     {"rename", CommandRen},
};

}  // namespace

CommandFunction FindCommand(std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (EqualsFold(name, entry.name)) return entry.function;
  }
  return nullptr;
}

bool IsInternalCommand(std::string_view name) { return FindCommand(name) != nullptr; }

// The name is upper-cased before both stores, so "path" and "PATH" are one variable.
void SetShellVariable(Shell& shell, const std::string& name, const std::string& value) {
  const std::string upper = ToUpperAscii(name);
  shell.variables[upper] = value;
  SetEnvironment(upper, value);
}

std::string ShellVariable(const Shell& shell, const std::string& name) {
  auto it = shell.variables.find(ToUpperAscii(name));
  if (it != shell.variables.end()) return it->second;
  // A variable that is in neither place reads as an empty string, so callers cannot tell it from
  // one set to nothing.
  return GetEnvironment(name).value_or("");
}

}  // namespace hx::command_interpreter
