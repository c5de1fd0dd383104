// Line-by-line reading of the configuration file.
#include "common/config_file.h"

#include "common/dos_file.h"

namespace hx {
namespace {

// The reads a whole line is put together from.
constexpr size_t kWholeLineBlock = 4096;

}  // namespace

bool ReadConfigLines(const std::string& dos_path, size_t piece_chars,
                     const std::function<void(std::string_view)>& apply) {
  TextReader reader;
  if (!reader.Open(dos_path)) return false;
  const bool whole = piece_chars == kWholeLines;
  std::string piece, line;
  while (reader.ReadPiece(&piece, whole ? kWholeLineBlock : piece_chars)) {
    if (!whole) {
      apply(piece);
      continue;
    }
    line += piece;
    if (line.back() == '\n') {
      apply(line);
      line.clear();
    }
  }
  if (!line.empty()) apply(line);
  reader.Close();
  return true;
}

}  // namespace hx
