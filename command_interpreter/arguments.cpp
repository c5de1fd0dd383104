// Argument parsing shared by the internal commands.
#include "command_interpreter/arguments.h"

#include "command_interpreter/command_line.h"
#include "command_interpreter/dos_names.h"
#include "dos_file.h"
#include "listed_name.h"
#include "text_util.h"

namespace hx::command_interpreter {

std::optional<std::string> QuotedFileWord(std::string_view word) {
  if (std::optional<std::string> name = UnquoteName(word)) return name;
  // Double quotes around a name that is not in the quoted form (a "%" of
  // its own, say) still only mark it as one name: they are no part of it.
  if (word.size() > 2 && word.front() == '"' && word.back() == '"') {
    const std::string_view inside = word.substr(1, word.size() - 2);
    if (inside.find('"') == std::string_view::npos) return std::string(inside);
  }
  return std::nullopt;
}

bool Arguments::Has(std::string_view flag) const {
  for (const std::string& s : switches) {
    if (s == flag) return true;
  }
  return false;
}

bool Arguments::IsPattern(size_t i) const { return !IsLiteral(i) && HasWildcards(words[i]); }

bool WordCountFits(const Arguments& args, size_t min, size_t max, Output& out) {
  // The message is already printed when this returns false, so the caller only has to stop.
  if (args.words.size() < min) {
    out.Text("Required parameter missing\n");
    return false;
  }
  if (args.words.size() > max) {
    out.Text("Too many parameters\n");
    return false;
  }
  return true;
}

Arguments ParseArguments(std::string_view tail) {
  Arguments args;
  for (const std::string& word : SplitWords(tail)) {
    if (std::optional<std::string> name = QuotedFileWord(word)) {
      args.words.push_back(*name);
      args.literal.push_back(true);
      continue;
    }
    size_t start = 0;
    while (start < word.size()) {
      size_t slash = word.find('/', start + 1);
      if (slash == std::string::npos) slash = word.size();
      std::string piece = word.substr(start, slash - start);
      if (piece[0] == '/') {
        args.switches.push_back(ToLowerAscii(piece));
      } else {
        args.words.push_back(piece);
        args.literal.push_back(false);
      }
      start = slash;
    }
  }
  return args;
}

std::vector<std::string> MatchingFiles(const std::string& pattern, bool literal) {
  std::vector<std::string> names;
  if (literal && HasWildcards(pattern)) {
    // The finder would read the "*" or "?" as a wildcard.
    if (DosExists(pattern) && !DosIsDirectory(pattern))
      names.push_back(FilePart(DosStoredPath(pattern)));
    return names;
  }
  DosFinder finder;
  DosDirEntry entry;
  for (bool found = finder.First(pattern, 0, &entry); found; found = finder.Next(&entry)) {
    if (!(entry.attributes & kAttrDirectory)) names.push_back(entry.name);
  }
  return names;
}

}  // namespace hx::command_interpreter
