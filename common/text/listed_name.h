// File names written into pages so that a button opens exactly that file.
//
// A name that holds a byte able to end a button, split a word or a line, or
// change a command line (a blank, a control byte, "(", ")", "<", ">", "|",
// "%", "*", "?", "\"", "/", a button character) is written in the quoted
// form: a double quote, the name with each such byte written as "%" and two
// hexadecimal digits, and a closing double quote ("a b.txt" is written
// "a%20b.txt" between double quotes). Every other name is written as it is.
// The viewer, hxcmd and the programs that read pages take a word in the
// quoted form as one file name; it never holds a blank, so it also stays
// whole where a reader cuts a button at its first blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hx {

/// True when `name` must be written in the quoted form in a page whose
/// buttons use `open_button` and `close_button`.
bool NeedsQuotedName(std::string_view name, char open_button = '<', char close_button = '>');

/// `name` in the quoted form, whatever it holds.
std::string QuoteName(std::string_view name, char open_button = '<', char close_button = '>');

/// `name` as a page writes it: unchanged when it is safe, else quoted.
std::string ListedName(std::string_view name, char open_button = '<', char close_button = '>');

/// The name a word in the quoted form stands for; nothing when `word` is not
/// in that form (no double quote at both ends, a raw double quote or blank
/// inside, a "%" without two hexadecimal digits, or an empty name).
std::optional<std::string> UnquoteName(std::string_view word);

}  // namespace hx
