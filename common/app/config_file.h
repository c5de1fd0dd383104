// The configuration file read line by line, as each program's reader takes it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "text_util.h"

namespace hx {

/// Piece size that hands every line whole, however long.
inline constexpr size_t kWholeLines = 0;
/// The pieces in which the viewer, hxfk and hxplus read their configuration:
/// a line buffer of 128 bytes, so a longer line comes as several lines.
inline constexpr size_t kConfigPieceChars = 127;

/// Reads the file `dos_path` in text mode (CR LF reads as "\n", 0x1A ends the
/// data) and hands `apply` each line, with its "\n" when it has one. A line
/// longer than `piece_chars` characters comes as pieces of at most that many,
/// each handed on as a line of its own, as a fixed line buffer reads it.
/// False when the file cannot be opened; a FIFO or a device is not opened
/// (and a message says so).
bool ReadConfigLines(const std::string& dos_path, size_t piece_chars,
                     const std::function<void(std::string_view)>& apply);

/// Hands `apply` the pieces ReadConfigLines hands on for a file whose text,
/// decoded, is `text`.
void ForEachConfigPiece(std::string_view text, size_t piece_chars,
                        const std::function<void(std::string_view)>& apply);

}  // namespace hx
