// The configuration file read line by line, as each program's reader takes it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/text_util.h"

namespace hx {

/// Piece size that hands every line whole, however long.
inline constexpr size_t kWholeLines = 0;

/// Reads the file `dos_path` in text mode (CR LF reads as "\n", 0x1A ends the
/// data) and hands `apply` each line, with its "\n" when it has one. A line
/// longer than `piece_chars` characters comes as pieces of at most that many,
/// each handed on as a line of its own, as a fixed line buffer reads it.
/// False when the file cannot be opened; a FIFO or a device is not opened
/// (and a message says so).
bool ReadConfigLines(const std::string& dos_path, size_t piece_chars,
                     const std::function<void(std::string_view)>& apply);

}  // namespace hx
