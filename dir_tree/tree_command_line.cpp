// Options and the path word of hxtree, and the search path each form gives.
#include "dir_tree/tree_command_line.h"

#include <string_view>

#include "sjis.h"
#include "text_util.h"

namespace hx::dir_tree {

namespace {

bool EndsWithBackslash(std::string_view s) {
  return !s.empty() && s.back() == '\\' && SjisKindAt(s, s.size() - 1) != SjisByteKind::kTrail;
}

}  // namespace

std::string WithTrailingBackslash(std::string dir) {
  if (!EndsWithBackslash(dir)) dir += '\\';
  return dir;
}

TreeCommand ParseTreeCommandLine(const std::vector<std::string>& words,
                                 const std::string& current_dir) {
  TreeCommand command;
  bool have_path = false;
  for (const std::string& raw : words) {
    std::string_view word = raw;
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    if (!word.empty() && word.front() == '/') {
      char option = word.size() > 1 ? word[1] : '\0';
      if (option == '?') command.help = true;
      if (option == 'S' || option == 's') command.include_subdirectories = true;
      continue;
    }
    // A Japanese name stays whole: the word ends only at a blank or a
    // control byte.
    command.path_word = CutAtBlank(word);
    have_path = true;
  }

  const std::string& p = command.path_word;
  if (!have_path) {
    command.search_path = current_dir + "*.*";
  } else if (p.size() > kPathWordMax) {
    command.path_too_long = true;
  } else if (!p.empty() && p[0] == '\\') {
    command.search_path = EndsWithBackslash(p) ? p + "*.*" : p;
  } else if (p.size() >= 2 && p[1] == ':') {
    if (p.size() < 3 || p[2] != '\\') {
      command.help = true;
    } else {
      command.search_path = EndsWithBackslash(p) ? p + "*.*" : p;
    }
  } else {
    // A relative word names a place below the current directory; one that
    // ends in a backslash lists that directory, like the absolute forms.
    command.search_path = current_dir + p;
    if (EndsWithBackslash(command.search_path)) command.search_path += "*.*";
  }
  return command;
}

bool NeedsFullPath(const std::string& search_path, const std::string& current_dir) {
  return !StartsWithFold(search_path, current_dir);
}

}  // namespace hx::dir_tree
