// Line parsing of the command interpreter.
#include "command_interpreter/command_line.h"

#include "command_interpreter/commands.h"
#include "sjis.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

// Turns one interpreter line into a command name, a tail and redirection files in two passes: the
// first copies the line into a second string without its redirections, the second finds the name
// at the front of that copy. The other functions trim or split tails and fill in batch arguments.
// The scans step over double-byte characters whole, so a trail byte that equals an operator is not
// taken for one. Nothing is kept between calls, and a refused line is reported in the error field.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsFileName(char c) { return IsBlank(c) || c == '<' || c == '>' || c == '|'; }

// Where a name glued to its argument ("cd\tmp", "cd..", "echo.") splits:
// after an internal command name followed by a backslash or by dots that
// end the word or precede a backslash.
size_t GluedNameEnd(std::string_view word) {
  // The shortest prefix that is an internal command wins. "cd.." splits at 2, as the dots run to
  // the end; "echo.txt" stays whole, as a "t" follows the dot.
  for (size_t n = 1; n < word.size(); ++n) {
    std::string_view rest = word.substr(n);
    bool glued = rest[0] == '\\';
    if (rest[0] == '.') {
      size_t dots = rest.find_first_not_of('.');
      glued = dots == std::string_view::npos || rest[dots] == '\\';
    }
    if (glued && IsInternalCommand(word.substr(0, n))) return n;
  }
  return word.size();
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

ParsedLine ParseLine(std::string_view line) {
  ParsedLine parsed;
  std::string rest;
  for (size_t i = 0; i < line.size();) {
    char c = line[i];
    size_t len = SjisCharLength(line, i);
    if (len == 2) {
      rest.append(line.substr(i, 2));
      i += 2;
      continue;
    }
    if (c == '|') {
      parsed.error = "Pipes are not supported\n";
      return parsed;
    }
    if (c != '<' && c != '>') {
      rest.push_back(c);
      ++i;
      continue;
    }
    bool append = c == '>' && i + 1 < line.size() && line[i + 1] == '>';
    i += append ? 2 : 1;
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !EndsFileName(line[i])) i += SjisCharLength(line, i);
    std::string file(line.substr(start, i - start));
    // The name stops at the next operator as well as at a blank, so "dir > > x" and "dir >>> x"
    // end here too.
    if (file.empty()) {
      parsed.error = "Syntax error\n";
      return parsed;
    }
    // A later redirection of the same direction replaces the earlier one. The append flag is set
    // together with the file: ">>a >b" leaves "b" and no append.
    if (c == '<') {
      parsed.input_file = file;
    } else {
      parsed.output_file = file;
      parsed.append = append;
    }
    rest.push_back(' ');  // "dir>x" still separates the words around it
  }

  size_t begin = 0;
  while (begin < rest.size() && IsBlank(rest[begin])) ++begin;
  size_t end = begin;
  while (end < rest.size() && !IsBlank(rest[end]) && rest[end] != '/')
    end += SjisCharLength(rest, end);
  std::string_view word = std::string_view(rest).substr(begin, end - begin);
  size_t name_end = GluedNameEnd(word);
  parsed.command = std::string(word.substr(0, name_end));
  // Cutting at the name's end rather than the word's keeps a glued argument: "cd.." gives "cd" and
  // "..".
  parsed.tail = rest.substr(begin + name_end);
  // The blank put in place of a redirection must not linger at the end.
  while (!parsed.tail.empty() && IsBlank(parsed.tail.back())) parsed.tail.pop_back();
  return parsed;
}

std::vector<std::string> SplitWords(std::string_view tail) {
  std::vector<std::string> words;
  for (std::string_view word : SplitFields(tail, IsBlank)) words.emplace_back(word);
  return words;
}

// Inserted arguments are not scanned again, so a "%1" inside one stays as it is. Just one digit is
// read: "%12" is argument 1 followed by "2".
std::string SubstituteBatchArguments(std::string_view line, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    size_t len = SjisCharLength(line, i);
    if (len == 1 && line[i] == '%' && i + 1 < line.size()) {
      char next = line[i + 1];
      if (next == '%') {
        out.push_back('%');
        i += 2;
        continue;
      }
      if (next >= '0' && next <= '9') {
        size_t n = static_cast<size_t>(next - '0');
        if (n < args.size()) out += args[n];
        i += 2;
        continue;
      }
    }
    out.append(line.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace hx::command_interpreter
