// The lines of a dir listing, as pure functions of the entries.
#pragma once

#include <cstdint>
#include <string>

#include "dos_file.h"
#include "env.h"

namespace hx::command_interpreter {

/// 1234567 -> "1,234,567".
std::string GroupDigits(uint64_t n);

/// One line of the long listing: "README   TXT         1,234 01-05-26   3:04p".
/// A name that is no 8.3 name is written whole in place of the two columns.
std::string DirEntryLine(const DosDirEntry& entry, const LocalTime& time);

/// One cell of the wide listing (/w): "README.TXT" or "[SUB]", padded to 16.
std::string WideCell(const DosDirEntry& entry);

}  // namespace hx::command_interpreter
