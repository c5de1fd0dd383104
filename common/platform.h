// Program entry: the one call every main() makes first.
#pragma once

#include <string>
#include <vector>

namespace hx {

/// Prepares the process (locale, terminal restoring on exit and fatal
/// signals) and returns the command-line words after the program name, in
/// CP932, with absolute host paths of existing files turned into DOS paths.
std::vector<std::string> PlatformStart(int argc, char** argv);

/// Turns one entry word as PlatformStart does (exposed for tests).
std::string EntryWordToDos(const std::string& host_word);

/// True when `dos_word` is what PlatformStart made of a command-line word that
/// CP932 cannot hold (a character outside it, or bytes that are no UTF-8 on
/// a UTF-8 host): such a word names no file, and a message should say why.
bool IsUnconvertibleEntryWord(const std::string& dos_word);
inline constexpr char kNameNotCp932Message[] =
    "\nThe file name cannot be converted to Shift-JIS (CP932): no file opened.";

}  // namespace hx
