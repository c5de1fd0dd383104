// CP932 and the host's encoding: conversion of names and words.
#pragma once

#include <string>
#include <string_view>

namespace hx {

/// True when the host speaks UTF-8: nl_langinfo(CODESET) after
/// setlocale(LC_CTYPE, ""), else the first of LC_ALL, LC_CTYPE, LANG that is set.
bool HostIsUtf8();
/// HostIsUtf8 decides once per process; tests that change LANG call this so
/// that the next call looks again.
void ResetHostEncodingForTesting();

/// CP932 to UTF-8. Bytes that are no valid character pass unchanged when
/// `keep_invalid`, else fail (returns false).
bool Cp932ToUtf8(std::string_view in, std::string* out, bool keep_invalid = true);
/// UTF-8 to CP932; characters CP932 cannot hold pass unchanged when
/// `keep_invalid`, else fail.
bool Utf8ToCp932(std::string_view in, std::string* out, bool keep_invalid = true);

/// The DOS form (CP932 with escapes, see name_escape.h) to the host encoding,
/// for words and names handed out: on a UTF-8 host every escape is decoded;
/// on any other host the bytes are taken as they are.
std::string ToHostEncoding(std::string_view cp932);
/// The DOS form in the host encoding with every escape left as it is
/// written, for words handed to our own programs: their FromHostEncoding
/// gives back the very same DOS form. A name is so decoded once, where it
/// becomes a host path; decoded before, "&#x0026;#xD55C;" would name 한 in
/// the program started, and the byte of "&#xDC95;" would join the "\"
/// after it into one character.
std::string ToOwnProgramWord(std::string_view dos);
/// Host encoding to the DOS form, for words coming in (command line,
/// environment, typed lines): characters CP932 cannot hold become escapes,
/// bytes that are no UTF-8 pass unchanged, and an escape typed stands for its
/// character.
std::string FromHostEncoding(std::string_view host);
/// Host encoding to the DOS form, for names read from the host (directory
/// entries, path components): lossless, ToHostEncoding gives back exactly
/// the bytes given, a byte that is no UTF-8 included.
std::string FromHostName(std::string_view host_name);

}  // namespace hx
