// The interpreter's drive change "X:" and cd/chdir, carried out in the calling
// process: hxcmd runs them for its lines, and the platform's command-
// interpreter call runs them itself, since a child cannot change our directory.
#pragma once

#include <string>
#include <string_view>

namespace hx {

/// What a directory command did: 0 on success, 1 on failure, and the text
/// it shows (a current path line, or the interpreter's message).
struct DirectoryCommandResult {
  int status = 0;
  std::string text;
};

/// True for a drive letter A to Z (either case) and a colon, nothing more.
bool IsDriveName(std::string_view s);

/// "X:": makes drive X current; DOS's invalid-drive message
/// (kInvalidDriveMessage) when it is not mapped.
DirectoryCommandResult DriveChangeCommand(char letter);

/// cd with the text after its name; blanks, tabs and line ends around it are
/// no part of it. Nothing, or a drive alone ("C:"), shows that drive's current
/// path; otherwise the directory is changed, with DOS's invalid-drive message
/// for a drive that is not mapped and "Invalid directory" for a directory
/// that does not exist.
DirectoryCommandResult CdCommand(std::string_view argument);

}  // namespace hx
