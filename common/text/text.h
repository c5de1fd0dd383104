// The encoding-aware text layer: every program walks, measures and cuts text
// through these functions, for Shift-JIS (CP932) and UTF-8 alike, so that no
// character is ever split and columns are counted as the screen draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text_detect.h"
#include "text_util.h"  // IsUtf8Continuation

namespace hx {

enum class TextEncoding { kShiftJis, kUtf8 };
/// The `encoding=` setting: detect per file, or take every file as one encoding.
enum class EncodingChoice { kAuto, kShiftJis, kUtf8, kEucJp, kUtf16 };

/// How the bytes of a file in `encoding` are walked as they stand: UTF-8
/// for UTF-8, else Shift-JIS (EUC-JP and UTF-16 are walked after conversion).
TextEncoding WalkedEncoding(FileEncoding encoding);
/// The encoding of a file's text as read: UTF-8 for the encodings read
/// through a conversion to it, else WalkedEncoding.
TextEncoding TextEncodingAsRead(FileEncoding encoding);
/// WalkedEncoding(DetectFileEncoding(head)).
TextEncoding DetectTextEncoding(std::string_view head);
/// DetectFileEncoding unless the setting names one encoding (UTF-16 without
/// a byte-order mark is then taken as little-endian).
FileEncoding FileEncodingOfText(std::string_view head);
/// The same, with `*well_formed_end` as DetectFileEncoding sets it (0 when
/// the setting decides).
FileEncoding FileEncodingOfText(std::string_view head, size_t* well_formed_end);
/// WalkedEncoding(FileEncodingOfText(head)).
TextEncoding EncodingOfText(std::string_view head);

/// The process-wide setting (default kAuto).
void SetEncodingChoice(EncodingChoice choice);
EncodingChoice CurrentEncodingChoice();
/// "auto", "sjis", "utf-8", "euc-jp" or "utf-16" (letters in either case),
/// else nothing.
std::optional<EncodingChoice> ParseEncodingChoice(std::string_view value);
/// Sets the choice from a configuration line "encoding=VALUE", and the
/// width of ambiguous characters from "ambiguous=wide" or "ambiguous=narrow"
/// (leading blanks and control bytes skipped, key in either case, line end
/// ignored). Other lines, and unknown values, change nothing. True when the
/// line set one.
bool ApplyEncodingConfigLine(std::string_view line);

/// What a UTF-8 lead byte announces: the length of its sequence (0 when the
/// byte leads none: ASCII, a continuation byte, C0, C1, F5-FF) and the range
/// the byte after it must fall in, which rules out overlong forms, surrogates
/// and code points past U+10FFFF. Every UTF-8 check goes through this rule.
struct Utf8LeadRule {
  size_t length;
  unsigned char second_min, second_max;
};
constexpr Utf8LeadRule Utf8LeadRuleOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

/// Length of the well-formed UTF-8 sequence at `pos` (no overlong form, no
/// surrogate, at most U+10FFFF), or 0 when none starts there.
size_t Utf8SequenceLength(std::string_view s, size_t pos);
/// True when a well-formed sequence starts at `pos` but `s` ends before its
/// last byte.
bool Utf8SequenceCutByEnd(std::string_view s, size_t pos);
/// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(uint32_t cp, std::string* out);
/// The code point of the well-formed sequence at `pos`.
uint32_t Utf8CodePointAt(std::string_view s, size_t pos);

/// Length in bytes of the character at `pos` (0 at the end). A byte that
/// begins no valid character is a character of its own, one byte long.
size_t CharLength(TextEncoding encoding, std::string_view s, size_t pos);
/// True when a character starts at `pos` (or `pos` is the end), `s` walked
/// from its start. Looks back a few bytes only.
bool IsCharBoundary(TextEncoding encoding, std::string_view s, size_t pos);
/// True when the character at `pos` is one byte long (ASCII, half-width kana,
/// a stray byte): the letters A-Z fold only there.
inline bool IsSingleByteChar(TextEncoding encoding, std::string_view s, size_t pos) {
  return CharLength(encoding, s, pos) == 1;
}

/// Screen columns of the character at `pos`. Shift-JIS: one per byte (the
/// DOS layout). UTF-8: the width the terminal gives it (Utf8CodePointWidth:
/// zero for combining marks), one for a stray byte or a control code.
int CharWidth(TextEncoding encoding, std::string_view s, size_t pos);
/// Screen columns of `s`: the sum of its clusters' widths (tabs count one:
/// callers expand them).
size_t TextWidth(TextEncoding encoding, std::string_view s);
/// Byte length of the longest start of `s` that takes at most `columns`
/// screen columns and splits no cluster.
size_t CutAtWidth(TextEncoding encoding, std::string_view s, size_t columns);

/// `s` with a line end put before every character that would cross the
/// right edge of a screen `columns` wide, so that the terminal never breaks
/// a character between two rows; the text starts in column `start_column`,
/// and each "\n" of its own starts a row again.
std::string WrapAtWidth(TextEncoding encoding, std::string_view s, size_t columns,
                        size_t start_column = 0);

/// Position of the first `c` at or after `from` that is a character of its
/// own (never inside a longer character), or npos.
size_t FindChar(TextEncoding encoding, std::string_view s, char c, size_t from = 0);
/// Position of the last such `c`, or npos.
size_t FindLastChar(TextEncoding encoding, std::string_view s, char c);

/// `s` with the letters A-Z lower-cased where they stand as characters.
std::string FoldLowerLetters(TextEncoding encoding, std::string_view s);

/// True when CP932 holds the code point as a double-byte character.
bool Cp932HoldsDoubleByte(uint32_t code_point);

/// True when some CP932 pair decodes to the code point (alone).
bool SomeCp932PairDecodesTo(uint32_t code_point);
/// True when the terminal draws the code point two columns wide: East Asian
/// Wide and Fullwidth, and East Asian Ambiguous when AmbiguousWide().
bool DrawnWide(uint32_t code_point);
/// True for an East Asian Ambiguous character that CP932 holds as a
/// double-byte one (box drawing, Greek, Cyrillic, ○, ※...): one column in
/// Unicode, two on a terminal set for Japanese.
bool IsAmbiguousWidth(uint32_t code_point);
/// Whether the terminal draws ambiguous characters two columns wide: the
/// "ambiguous=" setting, else what the terminal was measured to do (default
/// narrow). AmbiguousWidthSet tells whether the setting decided.
void SetAmbiguousWide(bool wide);
bool AmbiguousWide();
bool AmbiguousWidthSet();
/// CharWidth of the code point (at least U+00A0) in UTF-8 text: the width
/// the terminal gives it (Unicode's, an ambiguous one two when
/// AmbiguousWide()).
int Utf8CodePointWidth(uint32_t code_point);

/// True when `s` (a DOS-form name or word) holds the escape of a character
/// ("&#xD55C;"): such a name reads best in a UTF-8 page.
bool HoldsCharacterEscape(std::string_view s);
/// True when every character of the text `s` has a CP932 form that reads
/// back as the same character (U+301C, which CP932 folds into U+FF5E, has
/// none). A Shift-JIS text always does (even a broken byte: it is kept as it
/// is); an "&#x" in it is text like any other.
bool FitsShiftJis(TextEncoding encoding, std::string_view s);
/// The text `s` (in `encoding`) as a Shift-JIS page holds it, when it fits
/// one (FitsShiftJis): what ConvertForPage gives for such a page, found in
/// one conversion of the whole text instead of one per character. Nothing
/// when it does not fit.
std::optional<std::string> ShiftJisPageForm(TextEncoding encoding, std::string_view s);
/// The text `s` (in `from`) rewritten for a page in `to`. Nothing is ever
/// dropped: a character a Shift-JIS page cannot hold is written "&#xHHHH;"
/// (its code point, upper-case hex, at least four digits), and a byte of `s`
/// that is no character of `from` is written into a UTF-8 page as "&#xDCHH;"
/// (a lone surrogate, never a character, so the two cannot be confused). A
/// Shift-JIS text for a Shift-JIS page is kept byte for byte, and an escape
/// standing in the text stays the text it is, in either page.
std::string ConvertForPage(TextEncoding from, std::string_view s, TextEncoding to);

/// The encoding a page line naming `dos_name` is written in when the rest of
/// the line is text in `encoding`: UTF-8 when the name holds the escape of a
/// character (the page then shows that character), else `encoding`.
TextEncoding EncodingForName(std::string_view dos_name, TextEncoding encoding);
/// The DOS-form name (CP932 with escapes, see name_escape.h) as a page in
/// `to` writes it, so that NameFromText reads the same name back: a
/// Shift-JIS page takes it as it stands; a UTF-8 page gets it converted, the
/// escape of a character as that character, the other escapes as written.
std::string NameForPage(std::string_view dos_name, TextEncoding to);
/// The encoding of a page built from several pieces: Shift-JIS when every
/// piece fits it, else UTF-8.
class PageEncodingChooser {
 public:
  void Add(TextEncoding encoding, std::string_view piece) {
    if (!FitsShiftJis(encoding, piece)) result_ = TextEncoding::kUtf8;
  }
  TextEncoding result() const { return result_; }

 private:
  TextEncoding result_ = TextEncoding::kShiftJis;
};

/// The DOS form of a name read from a text, as every name and command is
/// held: Shift-JIS as it stands; UTF-8 converted, a character that does not
/// round-trip CP932 written as its escape, a stray byte as "&#xDCHH;" (see
/// name_escape.h). An escape written in the text stays, standing for its
/// character.
std::string NameFromText(TextEncoding encoding, std::string_view name);

/// The composed normal form (NFC) of UTF-8 text, the form names typed on
/// most systems take; `s` itself when it is no valid UTF-8.
std::string ComposedUtf8(std::string_view s);
/// A host name in its DOS form (name_escape.h) with its characters composed
/// (NFC): a name a Mac wrote decomposed, か and the escape of U+3099, comes
/// back as the CP932 が. `dos_name` itself when composing changes nothing.
std::string ComposedDosName(std::string_view dos_name);

/// `s` in UTF-8: CP932 converted (nothing is lost), UTF-8 as it is.
std::string TextToUtf8(TextEncoding encoding, std::string_view s);
/// `s` in CP932 when every character of it has a CP932 form, else nothing.
std::optional<std::string> TextToShiftJis(TextEncoding encoding, std::string_view s);

}  // namespace hx
