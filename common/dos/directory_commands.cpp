// The drive change and cd.
#include "directory_commands.h"

#include "dos_messages.h"
#include "dos_path.h"
#include "text_util.h"

namespace hx {
namespace {

std::string_view TrimmedArgument(std::string_view s) {
  const size_t begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

bool IsMapped(char drive) { return DriveMap::Current().Find(FoldUpper(drive)) != nullptr; }

}  // namespace

bool IsDriveName(std::string_view s) {
  return s.size() == 2 && s[1] == ':' && FoldUpper(s[0]) >= 'A' && FoldUpper(s[0]) <= 'Z';
}

DirectoryCommandResult DriveChangeCommand(char letter) {
  if (DosSetDrive(FoldUpper(letter))) return {};
  return {1, kInvalidDriveMessage};
}

DirectoryCommandResult CdCommand(std::string_view argument) {
  const std::string_view target = TrimmedArgument(argument);
  if (target.empty() || IsDriveName(target)) {
    const char drive = target.empty() ? DosCurrentDrive() : FoldUpper(target[0]);
    if (!IsMapped(drive)) return {1, kInvalidDriveMessage};
    // The braces make a string of two characters, such as "C:"; parentheses would take the drive
    // letter as a repeat count.
    return {0, std::string{drive, ':'} + DosCurrentDirectory(drive) + "\n"};
  }
  // Tested before the change so that "q:\x" on an unmapped drive gets the drive message, not the
  // directory one. A target of one character is no drive name, as IsDriveName checks the length
  // first.
  if (IsDriveName(target.substr(0, 2)) && !IsMapped(target[0])) return {1, kInvalidDriveMessage};
  if (!DosChangeDirectory(target)) return {1, kInvalidDirectoryMessage};
  return {};
}

}  // namespace hx
