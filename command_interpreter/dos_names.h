// DOS name helpers of the command interpreter: wildcards, the directory part
// of a pattern, joining, and the name a wildcard destination gives.
#pragma once

#include <string>
#include <string_view>

namespace hx::command_interpreter {

/// The DOS devices that a file name can stand for.
enum class DosDevice { kNone, kNul, kCon };

/// The device `path` names, as DOS takes it: NUL or CON in any letter case,
/// in any directory, with or without a colon after it or an extension
/// ("nul", "CON:", "nul.txt", "C:\TMP\NUL"); kNone for any other path.
DosDevice DeviceOf(std::string_view path);

/// True when the last component of `path` holds "*" or "?".
bool HasWildcards(std::string_view path);

/// The directory part of a path or pattern, as a DOS path that can be made
/// absolute: "C:\DOC\*.TXT" -> "C:\DOC", "\*.*" -> "\", "C:*.*" -> "C:",
/// "*.*" -> "" (the current directory).
std::string DirectoryPart(std::string_view path);

/// The last component: "C:\DOC\A.TXT" -> "A.TXT", "C:A.TXT" -> "A.TXT".
std::string FilePart(std::string_view path);

/// `directory` and `name` with one backslash between ("C:\" + "A" -> "C:\A",
/// "" + "A" -> "A", "C:" + "A" -> "C:A").
std::string JoinDosPath(std::string_view directory, std::string_view name);

/// The name a wildcard destination gives a source name, as DOS copy and ren
/// do: "?" takes the source character at its place, "*" the rest of the base
/// name or extension, other characters stand. "*.BAK" + "A.TXT" -> "A.BAK".
std::string ApplyWildcardName(std::string_view pattern, std::string_view name);

}  // namespace hx::command_interpreter
