// Command-line reading of the keyword finder.
#include "keyword_finder/command_line.h"

#include <string_view>

#include "sjis.h"
#include "text_util.h"

namespace hx::keyword_finder {
namespace {

// The parameter is unsigned so that Shift-JIS bytes from 0x80 on compare as 128 to 255; as
// negative chars they would pass for control bytes.
bool IsControlOrBlank(unsigned char c) { return c <= 0x20 || c == 0x7F; }

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// "\..." or "X:...": a path that does not lean on the current directory.
bool IsRootedPath(std::string_view s) {
  return s.starts_with('\\') || (s.size() >= 2 && s[1] == ':');
}

// An option's path stops at a blank, a control byte or any byte from 0x80 on.
std::string_view OptionPath(std::string_view rest) {
  size_t end = 0;
  while (end < rest.size() && !IsControlOrBlank(rest[end]) &&
         static_cast<unsigned char>(rest[end]) < 0x80) {
    ++end;
  }
  return rest.substr(0, end);
}

// A key word stops at a blank or a control byte; Shift-JIS bytes belong to it.
std::string_view KeyWord(std::string_view word) {
  size_t end = 0;
  while (end < word.size() && !IsControlOrBlank(word[end])) ++end;
  return word.substr(0, end);
}

// The text up to and including the last backslash that is a character of its
// own, or empty.
std::string UpToLastBackslash(std::string_view path) {
  // A plain byte search would go wrong here, since 0x5C can also be the second byte of a two-byte
  // Shift-JIS character.
  size_t last = SjisFindLast(path, '\\');
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

bool EndsWithBackslash(std::string_view s) {
  return !s.empty() && s.back() == '\\' && SjisKindAt(s, s.size() - 1) == SjisByteKind::kSingle;
}

}  // namespace

// Works in two steps: the loop takes the words in order, a later one overriding an earlier one of
// its kind, and the code after it fills in what was left open. The defaults depend on the whole
// line, so they cannot be set inside the loop.
FinderRequest ParseFinderCommandLine(const std::vector<std::string>& words,
                                     const std::string& current_directory,
                                     FinderSettings* settings) {
  FinderRequest request;
  request.current_directory = current_directory;
  // File names are appended directly to this from here on: "C:\DOC" gains a backslash, "C:\" stays
  // as it is.
  if (!EndsWithBackslash(request.current_directory)) request.current_directory += '\\';
  bool target_given = false;

  for (const std::string& raw_word : words) {
    std::string_view word = raw_word;
    while (!word.empty() && (word.front() == ' ' || word.front() == '\t')) word.remove_prefix(1);
    if (word.empty()) continue;
    if (word.starts_with('/')) {
      // A lone "/" gives '\0', which matches no option, so the word is skipped.
      char letter = word.size() >= 2 ? FoldUpper(word[1]) : '\0';
      std::string_view rest = word.size() > 2 ? word.substr(2) : std::string_view();
      if (letter == '?') {
        request.help = true;
      } else if (letter == 'B') {
        // Both characters change or neither does: "/B[]" sets the pair, "/B[" leaves the settings
        // alone.
        if (rest.size() >= 2) {
          settings->open_button = rest[0];
          settings->close_button = rest[1];
        }
      } else if (letter == 'F' || letter == 'R') {
        std::string_view path = OptionPath(rest);
        if (path.empty()) continue;  // as if the option were not given
        request.target =
            IsRootedPath(path) ? std::string(path) : request.current_directory + std::string(path);
        target_given = true;
        if (letter == 'F') {
          request.target_mode = TargetMode::kFile;
          // With "/FSUB\*.TXT" in C:\DOC\, the target is "C:\DOC\SUB\*.TXT" and this becomes
          // "C:\DOC\SUB\".
          request.directory_part = UpToLastBackslash(request.target);
        } else {
          request.target_mode = TargetMode::kReference;
        }
      } else if (letter == 'W') {
        request.pickup = PickupMode::kKeywordAndAfter;
      } else if (letter == 'V') {
        request.pickup = PickupMode::kWholeLine;
      }
      continue;
    }
    std::string_view key = KeyWord(word);
    if (IsRootedPath(key)) {
      request.path_word = true;
      request.target_wildcard = true;
      request.directory_part = std::string(key);
      // Drops a key given before the path word; one given after it is kept.
      request.key.clear();
    } else {
      request.key = std::string(key);
    }
  }

  if (request.key.empty()) {
    if (!request.path_word) {
      request.key = "*.*";
    } else if (EndsWithBackslash(request.directory_part)) {
      request.key = request.directory_part + "*.*";
    } else {
      // The key takes the whole path before the directory is cut from it: "C:\DOC\*.HPT" stays as
      // the key and leaves "C:\DOC\".
      request.key = request.directory_part;
      request.directory_part = UpToLastBackslash(request.directory_part);
    }
  }
  // Tested after the defaults, so that a "*.*" filled in above counts as a wildcard too.
  request.key_wildcard = HasWildcard(request.key);
  request.result_path = request.current_directory + EffectiveResultName(*settings);
  if (!target_given) {
    request.target_mode = TargetMode::kReference;
    request.target = request.current_directory + (settings->reference_name.empty()
                                                      ? std::string(kDefaultReferenceName)
                                                      : settings->reference_name);
  }
  // Only ever sets the flag, because a path word may have set it already.
  if (HasWildcard(request.target)) request.target_wildcard = true;
  return request;
}

}  // namespace hx::keyword_finder
