// Line-by-line reading of the configuration file.
#include "config_file.h"

#include <algorithm>

#include "console.h"
#include "dos_file.h"

namespace hx {

bool ReadConfigLines(const std::string& dos_path, size_t piece_chars,
                     const std::function<void(std::string_view)>& apply) {
  TextReader reader;
  if (!reader.Open(dos_path)) {
    // A FIFO or a device (HXNAV naming the zero device) is never waited on
    // or read for ever: it is no configuration file, and the user is told.
    if (DosIsSpecialFile(dos_path)) {
      ConsolePrintf("%s is not a regular file: no configuration read.\n", dos_path.c_str());
      ConsoleFlush();
    }
    return false;
  }
  std::string piece;
  while (reader.ReadPiece(&piece, piece_chars == kWholeLines ? std::string::npos : piece_chars)) {
    apply(piece);
  }
  reader.Close();
  return true;
}

void ForEachConfigPiece(std::string_view text, size_t piece_chars,
                        const std::function<void(std::string_view)>& apply) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    if (piece_chars != kWholeLines) end = std::min(end, piece_chars);
    apply(text.substr(0, end));
    text.remove_prefix(end);
  }
}

}  // namespace hx
