// The DOS form of host names and words: CP932 plus a lossless escape for what
// CP932 cannot hold, so that every host name can be listed, opened and stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hx {

/// True when the code point converts to CP932 and back to itself. Characters
/// CP932 lacks, and those it folds into another one (U+301C becomes U+FF5E,
/// U+00A5 the backslash), do not.
bool RoundTripsCp932(uint32_t code_point);

/// False when no character of the UTF-8 text can be one that CP932 folds
/// into another or that the converter drops (those begin with the bytes C2,
/// E2 or F0-F4, or are U+301C), so that a text converting to CP932 needs no
/// check of the way back.
bool MayFoldInCp932(std::string_view utf8);

/// True for the code points the escape "&#xHHHH;" stands for in the DOS form:
/// characters that do not round-trip CP932, U+0026 (a literal "&" of a host
/// name that would read as an escape) and U+DC80-U+DCFF (a byte that is no
/// UTF-8, HH being the byte).
bool IsEscapedCodePoint(uint32_t code_point);
/// True for the escaped code points that are characters (not U+0026 and not
/// a byte's U+DCxx): the ones a UTF-8 text shows as they are.
bool IsEscapedCharacter(uint32_t code_point);

/// Length of the escape at `pos`, or 0 when none starts there. Only the one
/// form written counts: "&#x", upper-case hex digits (four, or as many as the
/// code point needs without a leading zero), ";", for an escaped code point.
size_t EscapeLengthAt(std::string_view s, size_t pos, uint32_t* code_point);
/// Appends the escape of `code_point`.
void AppendEscape(uint32_t code_point, std::string* out);

/// What DosFormFromUtf8 does besides converting characters.
struct DosFormRules {
  /// A "&" that begins an escape becomes "&#x0026;" (host names, handed
  /// back exactly); words and texts keep their "&", so that an escape typed
  /// or written in them stands for its character.
  bool escape_ampersand;
  /// A byte that is no UTF-8 becomes "&#xDCHH;" (names); else it is kept as
  /// it is (words: bytes that do not convert pass unchanged).
  bool escape_stray_bytes;
};
inline constexpr DosFormRules kHostNameRules{true, true};
inline constexpr DosFormRules kHostWordRules{false, false};
inline constexpr DosFormRules kTextNameRules{false, true};

/// UTF-8 (a host name, a word, a text) in DOS form: a character that
/// round-trips CP932 becomes its CP932 bytes, any other character its escape.
/// With kHostNameRules, Utf8FromDosForm gives back exactly the bytes given.
std::string DosFormFromUtf8(std::string_view utf8, DosFormRules rules);
/// The UTF-8 bytes of a DOS-form string: CP932 converted, every escape
/// decoded (a byte's escape back to the byte), a byte that is no CP932
/// character kept as it is.
std::string Utf8FromDosForm(std::string_view dos);

}  // namespace hx
