// DOS name helpers of the command interpreter.
#include "command_interpreter/dos_names.h"

#include <algorithm>

#include "sjis.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

// Splits, joins and rewrites DOS paths as plain text, without looking at the disk. Separators are
// searched by character, since the second byte of a CP932 character can equal a backslash. The
// directory and file parts rest on the same search, so they agree on where a path divides, and the
// device and wildcard checks look at the file part alone.
bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// The last "\\" or "/" that is a character of its own, or npos.
size_t LastSeparator(std::string_view path) {
  const size_t slash = SjisFindLast(path, '\\');
  const size_t forward = SjisFindLast(path, '/');
  // Both kinds may be mixed, and the later one counts: "a\b/c" divides at 3. The npos tests are
  // needed because npos is the largest value and would win the comparison.
  if (forward != std::string_view::npos && (slash == std::string_view::npos || forward > slash)) {
    return forward;
  }
  return slash;
}

// Applies one part (base name or extension) of a wildcard pattern.
std::string ApplyPart(std::string_view pattern, std::string_view source) {
  std::string out;
  // Moves on with each pattern character, literal ones too, so "?" takes the source character at
  // its own position. A "*" copies what is left from there and ends the part; pattern text after
  // it is ignored.
  size_t s = 0;
  for (size_t p = 0; p < pattern.size(); ++p) {
    char c = pattern[p];
    if (c == '*') {
      if (s < source.size()) out.append(source.substr(s));
      return out;
    }
    if (c == '?') {
      if (s < source.size()) out.push_back(source[s]);
    } else {
      out.push_back(c);
    }
    ++s;
  }
  return out;
}

}  // namespace

DosDevice DeviceOf(std::string_view path) {
  // "con:" names the device too. The size test leaves a bare drive such as "C:" alone.
  if (path.size() > 2 && path.back() == ':') path.remove_suffix(1);
  std::string name = FilePart(path);
  // Cuts at the first dot, so "nul.txt" is still the device. Without a dot find gives npos, and
  // min keeps the full length.
  name.resize(std::min(name.size(), name.find('.')));
  if (EqualsFold(name, "nul")) return DosDevice::kNul;
  if (EqualsFold(name, "con")) return DosDevice::kCon;
  return DosDevice::kNone;
}

bool HasWildcards(std::string_view path) {
  std::string file = FilePart(path);
  // A plain byte search will do: "*" and "?" lie below 0x40, where CP932 trail bytes begin.
  return file.find_first_of("*?") != std::string::npos;
}

std::string DirectoryPart(std::string_view path) {
  const size_t slash = LastSeparator(path);
  if (slash == std::string_view::npos) return HasDrive(path) ? std::string(path.substr(0, 2)) : "";
  // The root keeps its backslash: "\x" -> "\", "C:\x" -> "C:\".
  if (slash == 0 || (slash == 2 && HasDrive(path))) return std::string(path.substr(0, slash + 1));
  return std::string(path.substr(0, slash));
}

std::string FilePart(std::string_view path) {
  const size_t slash = LastSeparator(path);
  if (slash != std::string_view::npos) return std::string(path.substr(slash + 1));
  return std::string(HasDrive(path) ? path.substr(2) : path);
}

std::string JoinDosPath(std::string_view directory, std::string_view name) {
  std::string out(directory);
  // An empty directory adds nothing, which keeps the name relative. A final 0x5C byte counts as a
  // separator just when it is not the second half of a character.
  bool needs_separator =
      !out.empty() && out.back() != ':' &&
      !(out.back() == '\\' && SjisKindAt(out, out.size() - 1) != SjisByteKind::kTrail);
  if (needs_separator) out.push_back('\\');
  out.append(name);
  return out;
}

std::string ApplyWildcardName(std::string_view pattern, std::string_view name) {
  // The last dot divides name and pattern alike: "a.b.txt" has the base "a.b". Without a dot,
  // substr up to npos takes the whole string as the base.
  size_t pattern_dot = pattern.rfind('.');
  size_t name_dot = name.rfind('.');
  std::string_view name_base = name.substr(0, name_dot);
  std::string_view name_ext =
      name_dot == std::string_view::npos ? std::string_view() : name.substr(name_dot + 1);
  std::string base = ApplyPart(pattern.substr(0, pattern_dot), name_base);
  if (pattern_dot == std::string_view::npos) {
    // "*" alone keeps the whole name, extension included.
    return pattern == "*" ? std::string(name) : base;
  }
  std::string ext = ApplyPart(pattern.substr(pattern_dot + 1), name_ext);
  // An empty extension takes its dot with it: "*.*" on "noext" gives "noext", not "noext.".
  return ext.empty() ? base : base + "." + ext;
}

}  // namespace hx::command_interpreter
