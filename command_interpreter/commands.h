// The interpreter's internal commands. Each takes the shell state, the text
// after its name and an output, and returns 0 on success, 1 on failure.
#pragma once

#include <string>
#include <string_view>

#include "command_interpreter/output.h"
#include "command_interpreter/shell.h"

namespace hx::command_interpreter {

using CommandFunction = int (*)(Shell& shell, std::string_view tail, Output& out);

/// The function of an internal command (name blind to case), or nullptr.
CommandFunction FindCommand(std::string_view name);
bool IsInternalCommand(std::string_view name);

// File commands (file_commands.cpp).
int CommandCopy(Shell& shell, std::string_view tail, Output& out);
int CommandDel(Shell& shell, std::string_view tail, Output& out);
int CommandRen(Shell& shell, std::string_view tail, Output& out);
int CommandType(Shell& shell, std::string_view tail, Output& out);
int CommandMd(Shell& shell, std::string_view tail, Output& out);
int CommandRd(Shell& shell, std::string_view tail, Output& out);
int CommandCd(Shell& shell, std::string_view tail, Output& out);
// Listing (dir_command.cpp).
int CommandDir(Shell& shell, std::string_view tail, Output& out);
// Console, settings and information (misc_commands.cpp).
int CommandEcho(Shell& shell, std::string_view tail, Output& out);
int CommandRem(Shell& shell, std::string_view tail, Output& out);
int CommandCls(Shell& shell, std::string_view tail, Output& out);
int CommandPause(Shell& shell, std::string_view tail, Output& out);
int CommandExit(Shell& shell, std::string_view tail, Output& out);
int CommandVer(Shell& shell, std::string_view tail, Output& out);
int CommandVol(Shell& shell, std::string_view tail, Output& out);
int CommandSet(Shell& shell, std::string_view tail, Output& out);
int CommandPath(Shell& shell, std::string_view tail, Output& out);
int CommandPrompt(Shell& shell, std::string_view tail, Output& out);
int CommandDate(Shell& shell, std::string_view tail, Output& out);
int CommandTime(Shell& shell, std::string_view tail, Output& out);
int CommandVerify(Shell& shell, std::string_view tail, Output& out);
int CommandCtty(Shell& shell, std::string_view tail, Output& out);

/// The prompt text for a PROMPT value ($p path, $g ">", $l "<", $b "|",
/// $q "=", $n drive, $$ "$", $_ line end); an empty value means "$p$g".
std::string ExpandPrompt(std::string_view format, const std::string& current_path);

}  // namespace hx::command_interpreter
