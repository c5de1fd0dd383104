// EUC-JP and UTF-16 files read as UTF-8 text, and EUC-JP text written back.
#pragma once

#include <string>
#include <string_view>

#include "common/text_detect.h"

namespace hx {

/// True for the encodings whose files are read through a conversion to UTF-8.
inline bool ReadThroughUtf8(FileEncoding encoding) {
  return encoding == FileEncoding::kEucJp || encoding == FileEncoding::kUtf16Le ||
         encoding == FileEncoding::kUtf16Be;
}

/// The first code point of the 128 that stand for a byte of an EUC-JP file
/// that begins no character (or one that does not convert to UTF-8 and back
/// to the same bytes): U+10FF80 + (byte - 0x80). Such a file can hold no
/// such code point, so the way back gives every byte again.
inline constexpr char32_t kEucByteBase = 0x10FF80;

/// Converts a file's text to UTF-8 piece by piece: a character cut by the
/// end of one piece is held for the next. EUC-JP loses nothing (see
/// kEucByteBase); UTF-16 drops its byte-order mark and reads a unit that is
/// no character as U+FFFD.
class FileTextDecoder {
 public:
  explicit FileTextDecoder(FileEncoding encoding) : encoding_(encoding) {}
  /// Appends the UTF-8 form of `raw` to `out`; with `last`, whatever is held too.
  void Decode(std::string_view raw, bool last, std::string* out);

 private:
  FileEncoding encoding_;
  std::string held_;
  bool started_ = false;
};

/// The whole of `raw` (a file in `encoding`) as UTF-8.
std::string FileTextToUtf8(FileEncoding encoding, std::string_view raw);
/// UTF-8 text read from an EUC-JP file back in EUC-JP: the inverse of
/// FileTextDecoder. A character EUC-JP cannot hold is written "&#xHHHH;".
std::string Utf8ToEucJp(std::string_view utf8);

}  // namespace hx
