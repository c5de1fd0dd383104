// Screen text turned into terminal bytes on the one-byte-one-column grid.
#pragma once

#include <string>
#include <string_view>

namespace hx {

/// Turns CP932 screen text into terminal bytes keeping the one-byte-one-column
/// grid: double-byte characters two columns (an ambiguous-width one gets a
/// blank after it), half-width kana one, a byte that is no character one
/// stand-in column, control bytes other than "\n", "\t" and "\a" a stand-in.
/// A lead byte at the end of one call is held for the next.
class ScreenEncoder {
 public:
  explicit ScreenEncoder(bool utf8) : utf8_(utf8) {}
  bool utf8() const { return utf8_; }
  std::string Encode(std::string_view cp932);
  /// The same for UTF-8 text: a character CP932 holds as a double-byte one
  /// takes two columns as in Encode, every other character its own width; a
  /// byte that begins no character is one stand-in column. On a terminal that
  /// is not UTF-8 the text is written in CP932, a stand-in per column for a
  /// character CP932 cannot hold. A sequence cut at the end is held.
  std::string EncodeUtf8(std::string_view utf8);
  /// Whatever is held (a lone lead byte, a cut sequence) as a stand-in.
  std::string Flush();

 private:
  bool utf8_;
  int held_ = -1;
  std::string held_utf8_;
};

}  // namespace hx
