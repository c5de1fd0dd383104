// Drives, DOS paths and their host paths; current drive and directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive_map.h"

namespace hx {

/// A DOS path made absolute: "C:\DOC\SUB\A.HPT". Relative paths are taken from
/// the current directory of their drive ("A.HPT", "SUB\A.HPT", "C:A.HPT"),
/// root paths from the current drive ("\DOC\A.HPT"); "." and ".." are folded;
/// "/" counts as "\"; the drive letter is upper-cased, the rest kept as written.
std::string DosAbsolutePath(std::string_view dos_path);
/// DosAbsolutePath with the current directory given as DosCurrentPath()
/// gave it ("C:\DOC"), for a caller that makes many paths absolute: no
/// lookup of the host's working directory for each. A path on another drive
/// is made absolute as DosAbsolutePath does.
std::string DosAbsolutePathFrom(std::string_view current_path, std::string_view dos_path);

/// The host path of a DOS path: the drive's root plus the components, each
/// matched blind to ASCII case against existing entries, and converted CP932 to
/// UTF-8 when the locale is UTF-8. Components that do not exist keep their case.
/// A name with a final dot ("README.") that does not exist as written is the
/// name without it, as on DOS.
/// Empty when the drive is not mapped.
std::string DosToHostPath(std::string_view dos_path);

/// The host path of a DOS path as written, without looking at any entry:
/// components converted to the host encoding, case kept. A plain relative
/// path (no drive, no leading backslash, no "." or "..") stays relative, as
/// the host working directory is the current directory of the current drive.
/// Empty when the drive is not mapped.
std::string DosToHostPathAsWritten(std::string_view dos_path);

/// The DOS path of an absolute host path, through the drive with the longest
/// matching root ("//", "." and ".." are folded first). Nothing when no drive
/// covers it, or a name holds a backslash. Names CP932 cannot hold are
/// written in their DOS form (FromHostEncoding).
std::optional<std::string> HostToDosPath(std::string_view host_path);

/// Current drive letter ('C'), from the host working directory.
char DosCurrentDrive();
/// Current directory of a drive without the drive: "\" for the root, else
/// "\DOC\SUB" (DOS keeps one for every drive).
std::string DosCurrentDirectory(char drive);
/// "C:\DOC\SUB" (or "C:\" at the root) of the current drive.
std::string DosCurrentPath();

/// Makes a drive current (the host working directory moves to that drive's
/// current directory). False when the drive is not mapped.
bool DosSetDrive(char letter);
/// cd: changes the current directory of the path's drive (the current drive
/// when none is given); for the current drive the host working directory
/// moves too. False when the directory does not exist.
bool DosChangeDirectory(std::string_view dos_path);

/// Splits at the last backslash that is a character of its own:
/// "C:\DOC\A.HPT" -> {"C:\DOC", "A.HPT"}; "A.HPT" -> {"", "A.HPT"};
/// "C:\A.HPT" -> {"C:", "A.HPT"} (the directory never ends in a backslash).
struct PathParts {
  std::string directory;
  std::string file;
};
PathParts SplitDosPath(std::string_view dos_path);

}  // namespace hx
