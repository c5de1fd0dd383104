// File names written into pages so that a button opens exactly that file.
//
// A name is written as it is unless, written so, it would split, redirect,
// run or not open: a blank, a control byte, "(", ")", "<", ">", "|", "*",
// "?", "/", a button character or the ideographic space anywhere in it, or
// a double quote or "-" at its start. Such a name is written in the quoted
// form: a double quote, the name with each byte that could act (the ones
// above, "%" and the double quote) written as "%" and two hexadecimal
// digits, and a closing double quote ("a b.txt" is written "a%20b.txt" between double quotes).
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
/// ListedName(name) appended to `*out`, with no copy of a bare name between.
void AppendListedName(std::string* out, std::string_view name, char open_button = '<',
                      char close_button = '>');

/// `name` as a page writes it in a button that is to open it as a page: as
/// ListedName does, and a bare name without any "." gets one at its end
/// (DOS reads "README." as README), since a target without a "." runs as a
/// command.
std::string ListedPageName(std::string_view name, char open_button = '<', char close_button = '>');

/// True when `text`, a name written outside any button (a heading, a memo
/// keyword), must be quoted: only a button character, which would make a
/// button of it, or a control byte, which would split its line.
bool NeedsQuotedText(std::string_view text, char open_button = '<', char close_button = '>');

/// `text` as a page writes it outside a button: unchanged unless
/// NeedsQuotedText, else quoted.
std::string ListedText(std::string_view text, char open_button = '<', char close_button = '>');

/// The name a word in the quoted form stands for; nothing when `word` is not
/// in that form (no double quote at both ends, a raw double quote or blank
/// inside, a "%" without two hexadecimal digits, or an empty name).
std::optional<std::string> UnquoteName(std::string_view word);

}  // namespace hx
