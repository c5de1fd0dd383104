// EUC-JP and UTF-16 files read as UTF-8 text, and EUC-JP text written back.
#pragma once

#include <string>
#include <string_view>

#include "text_detect.h"

namespace hx {

/// True for the encodings whose files are read through a conversion to UTF-8.
inline bool ReadThroughUtf8(FileEncoding encoding) {
  return encoding == FileEncoding::kEucJp || encoding == FileEncoding::kUtf16Le ||
         encoding == FileEncoding::kUtf16Be;
}

/// The first code point of the 128 that stand for a byte of an EUC-JP file
/// that begins no character: U+10FF80 + (byte - 0x80). A character whose
/// code does not convert to UTF-8 and back to the same bytes (an unassigned
/// one) stands whole for one code point from kEucCharBase on, so that no
/// rewrite can split it. Such a file can hold none of these code points, so
/// the way back gives every byte again.
inline constexpr char32_t kEucByteBase = 0x10FF80;
inline constexpr char32_t kEucCharBase = 0xF0000;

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

/// Length of the EUC-JP character at `pos` (0 at the end): two or three for
/// a whole character, one for ASCII and for a byte that begins none.
size_t EucJpCharLength(std::string_view s, size_t pos);

/// The whole of `raw` (a file in `encoding`) as UTF-8.
std::string FileTextToUtf8(FileEncoding encoding, std::string_view raw);
/// UTF-8 text read from an EUC-JP file back in EUC-JP: the inverse of
/// FileTextDecoder. A character EUC-JP cannot hold is written "&#xHHHH;".
std::string Utf8ToEucJp(std::string_view utf8);

}  // namespace hx
