// Program start: replace the running program, run and wait, and the command
// interpreter call. Names are resolved as on DOS: with a directory part there;
// a name with ".exe", ".com" or ".bat" in the current folder first; else
// along PATH; case-blind; ".exe"/".com" dropped when not found; ".com",
// ".exe", ".bat" tried for a name without extension; ".bat" runs through the
// command interpreter. The system's own programs receive DOS paths as DOS
// paths; any other program receives DOS paths of mapped drives as host paths.
#pragma once

#include <string>
#include <vector>

namespace hx {

/// The host path of the program a DOS program name resolves to, or empty.
/// `is_batch` is set when it is a ".bat" file. A name that is the absolute
/// host path of a runnable file (as COMSPEC or VISUAL may hold) is taken as it
/// is. Where a file of the very name given stands (in the directory the name
/// gives, or for a bare name with a program extension in the current folder),
/// that file is the program: empty when it cannot run, never another one.
/// Otherwise a bare name is looked for along PATH only; empty and relative
/// PATH entries are skipped.
std::string ResolveProgram(const std::string& name, bool* is_batch = nullptr);

/// True for hxnav, hxfk, hxtl, hxtree, hxplus, hxmove, hxcut, hxreset,
/// shiftwait, hxcmd, hxlink (blind to case, with or without ".exe" or ".com", with or
/// without a directory part).
bool IsOwnProgram(const std::string& name);

/// Replaces the running program (the terminal is given back first). Returns
/// only when the program could not be started.
bool ExecReplace(const std::string& program, const std::vector<std::string>& args);

/// Runs a program and waits. Returns its exit status, or -1 when it could not
/// be started. The terminal is given back while it runs and taken again after.
int RunAndWait(const std::string& program, const std::vector<std::string>& args);

/// Runs a command line through the command interpreter (`COMSPEC` with "/c",
/// else hxcmd) and waits; returns its exit status or -1 when it cannot be run.
/// The interpreter gets two arguments: "/c" and the whole line in the host
/// encoding, never split or passed through a shell. A ".bat" program given to
/// ExecReplace or RunAndWait goes the same way ("/c", "NAME.BAT args").
/// A drive change "X:" and cd/chdir are carried out in this process instead
/// (a child cannot change our directory), as hxcmd carries them out
/// (common/directory_commands.h), printing what they show; these return 0 on
/// success, 1 on failure.
int RunCommandInterpreter(const std::string& command_line);

}  // namespace hx
