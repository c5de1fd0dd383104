// Small byte-string helpers shared by the programs: case folding of A-Z, key
// matching and C-style integer reading.
#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

/// True for a UTF-8 continuation byte (10xxxxxx).
constexpr bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// Upper-cases a-z only; every other byte (Shift-JIS included) is unchanged.
constexpr char FoldUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
constexpr char FoldLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
std::string ToUpperAscii(std::string_view s);
/// An ASCII control code: C0 (0x00-0x1F) or DEL (0x7F).
constexpr bool IsAsciiControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
std::string ToLowerAscii(std::string_view s);

/// True when `s` begins with `prefix`, letters A-Z compared blind to case.
bool StartsWithFold(std::string_view s, std::string_view prefix);
/// True when `a` equals `b`, letters A-Z compared blind to case.
bool EqualsFold(std::string_view a, std::string_view b);

/// A configuration line without its "\n" and without the blanks and control
/// bytes (0x00-0x20) before its first other byte.
std::string_view ConfigLineStart(std::string_view line);

/// The text between the first "<" of `s` and the first ">" after it, or
/// nothing when either is missing. Neither byte is ever the second byte of
/// a double-byte character, so a plain byte search finds them.
std::optional<std::string_view> AngleBracketText(std::string_view s);

/// The runs of `text` between separator bytes, empty runs left out. With
/// separators below 0x40, which are never the second byte of a double-byte
/// character, the runs hold whole characters only.
std::vector<std::string_view> SplitFields(std::string_view text, bool (*is_separator)(char));

/// How many "\n" bytes the `n` bytes at `p` hold, counted many at a time.
size_t CountLineFeeds(const char* p, size_t n);
/// How many of the `n` bytes at `p` are above 0x7F, counted many at a time.
size_t CountHighBytes(const char* p, size_t n);

/// True when every byte of `s` is ASCII (below 0x80).
bool IsAsciiText(std::string_view s);
/// The first position at or after `from` whose byte is not ASCII, or the
/// size of `s`; many bytes at a time.
size_t AsciiRunEnd(std::string_view s, size_t from);

/// A byte as two upper-case hex digits ("%XX" escapes write them).
std::string HexByte(unsigned char c);
/// The byte the two hex digits (either case) at `pos` of `s` stand for, or -1.
int HexByteAt(std::string_view s, size_t pos);

/// atoi as C does it: optional blanks (space, tab, line ends), an optional
/// sign, then decimal digits; no digits gives 0. Saturates instead of overflowing.
long ParseCInt(std::string_view s);

/// printf into a string, of whatever length the text takes.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

/// `word` up to its first blank or control byte (0x00-0x20). Double-byte
/// characters stay whole: none of their bytes is that low.
std::string CutAtBlank(std::string_view word);

/// Copies at most `capacity - 1` bytes of `s` (a C buffer of `capacity` bytes
/// with its NUL), never splitting a double-byte character.
std::string FitCapacity(std::string_view s, size_t capacity);

}  // namespace hx
