// The messages of the DOS command interpreter, shared by hxcmd and by the
// cd and drive changes the platform layer carries out itself.
#pragma once

namespace hx {

inline constexpr char kInvalidDriveMessage[] = "Invalid drive name\n";
inline constexpr char kInvalidDirectoryMessage[] = "Invalid directory\n";
inline constexpr char kFileNotFoundMessage[] = "File not found\n";
inline constexpr char kFileNotFoundFormat[] = "File not found - %s\n";
inline constexpr char kBadCommandMessage[] = "Bad command or file name\n";
inline constexpr char kCopiedOntoItselfMessage[] = "File cannot be copied onto itself\n";

}  // namespace hx
