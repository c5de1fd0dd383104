// What a button's target opens, as the viewer decides it.
#include "link_target.h"

#include "listed_name.h"
#include "sjis.h"
#include "text_util.h"

namespace hx {
namespace {

constexpr const char* kProgramExtensions[] = {".exe", ".com", ".bat"};
constexpr const char* kDirectoryPage = "start.hpt";

constexpr const char* kInternalCommands[] = {
    "dir/w", "md",   "mkdir", "chdir", "cls",    "rd",   "rmdir", "exit",   "copy",
    "ctty",  "date", "del",   "erase", "echo",   "path", "pause", "prompt", "rem",
    "set",   "time", "type",  "ver",   "verify", "vol",  "dir",
};

std::string InDirectory(char drive, const std::string& directory, const std::string& name) {
  return std::string(1, drive) + ":" + directory + "\\" + name;
}

// A relative target made absolute. A current directory that would split the
// path or act on the line (a folder "MY DOC") puts the target's first word,
// the file or program it names, in the quoted form, so that it stays one
// name; the words after it stay as they are.
std::string AbsoluteTarget(char drive, const std::string& directory, const std::string& target) {
  if (!NeedsQuotedName(directory)) return InDirectory(drive, directory, target);
  const size_t blank = target.find(' ');
  const std::string rest = blank == std::string::npos ? std::string() : target.substr(blank);
  return QuoteName(InDirectory(drive, directory, target.substr(0, blank))) + rest;
}

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

// `target` as a program when `extension` is a program extension, else given
// to the first binding of the extension, else to the viewer program.
ResolvedLink ForExtension(const std::string& target, std::string file, std::string_view extension,
                          const std::vector<ExtensionBinding>& bindings,
                          const std::string& viewer_program) {
  for (const char* program : kProgramExtensions) {
    if (StartsWithFold(extension, program)) return {LinkKind::kProgram, target, std::move(file)};
  }
  int tried = 0;
  for (const ExtensionBinding& binding : bindings) {
    if (binding.extension.empty() || tried++ == kBindingsMax) break;
    if (StartsWithFold(extension, binding.extension))
      return {LinkKind::kBoundFile, binding.command + " " + target, std::move(file)};
  }
  return {LinkKind::kPage, viewer_program + " " + target, std::move(file)};
}

// The link of a target that begins with a name in the quoted form: that one
// file, made absolute, given to its program extension, its binding or the
// viewer, never read as a command line. The absolute path is quoted again
// only where it needs it (a blank, "*" or "?" that a bound command would
// split or expand). Nothing when the target is not in that form; kNothing
// when words other than start lines follow the name.
std::optional<ResolvedLink> QuotedNameLink(const std::string& text,
                                           const std::vector<ExtensionBinding>& bindings,
                                           const std::string& viewer_program, char drive,
                                           const std::string& directory) {
  size_t blank = text.find(' ');
  std::optional<std::string> name = UnquoteName(std::string_view(text).substr(0, blank));
  if (!name) return std::nullopt;
  std::string rest = blank == std::string::npos ? std::string() : text.substr(blank);
  for (size_t at = 0; at < rest.size();) {
    size_t end = rest.find(' ', at);
    if (end == std::string::npos) end = rest.size();
    if (end > at && !IsStartLineWord(std::string_view(rest).substr(at, end - at)))
      return ResolvedLink{};
    at = end + 1;
  }
  std::string path = *name;
  if (path.size() >= 2 && path[1] == ':') {
    // already absolute
  } else if (!path.empty() && path[0] == '\\') {
    path = std::string(1, drive) + ":" + path;
  } else {
    path = InDirectory(drive, directory, path);
  }
  size_t dot = path.find('.');
  std::string_view extension =
      dot == std::string::npos ? std::string_view() : std::string_view(path).substr(dot);
  return ForExtension(ListedName(path) + rest, path, extension, bindings, viewer_program);
}

}  // namespace

std::optional<ExtensionBinding> ParseExtensionBinding(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view extension = line.substr(0, equals);
  std::string_view command = line.substr(equals + 1);
  if (extension.size() >= kBindingExtensionCapacity || command.size() >= kBindingCommandCapacity)
    return std::nullopt;
  return ExtensionBinding{std::string(extension), std::string(command)};
}

bool IsWebAddress(std::string_view target) {
  for (std::string_view scheme : {"http://", "https://", "mailto:", "file://"}) {
    if (StartsWithFold(target, scheme)) return true;
  }
  return false;
}

bool IsStartLineWord(std::string_view word) {
  if (word.size() < 3 || word[0] != '-' || word[1] != '\\') return false;
  return word.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

ResolvedLink ResolveLink(const ButtonTarget& target, const std::vector<ExtensionBinding>& bindings,
                         const std::string& viewer_program, char drive,
                         const std::string& directory) {
  if (std::optional<ResolvedLink> quoted =
          QuotedNameLink(target.text, bindings, viewer_program, drive, directory)) {
    return *quoted;
  }
  std::string text = target.text;
  if (target.relative) {
    bool has_backslash = SjisFind(text, '\\') != std::string::npos;
    text = AbsoluteTarget(drive, directory, has_backslash ? text : text + "\\" + kDirectoryPage);
  }
  size_t decider = text.find_first_of(" .");
  if (decider == std::string::npos || text[decider] == ' ') {
    const std::string word = FirstWord(text);
    // The command runner takes a first word in the quoted form as one name.
    std::string program = UnquoteName(word).value_or(word);
    const LinkKind kind =
        IsDosInternalCommand(ToLowerAscii(word)) ? LinkKind::kDosCommand : LinkKind::kCommand;
    return {kind, text, std::move(program)};
  }
  const std::string word = FirstWord(text);
  return ForExtension(text, UnquoteName(word).value_or(word),
                      std::string_view(text).substr(decider), bindings, viewer_program);
}

std::vector<std::string> SplitCommandWords(std::string_view command_line) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t blank = command_line.find(' ', start);
    if (blank == std::string_view::npos) {
      words.emplace_back(command_line.substr(start));
      return words;
    }
    words.emplace_back(command_line.substr(start, blank - start));
    start = blank + 1;
  }
}

bool IsDosInternalCommand(std::string_view first_word) {
  for (const char* name : kInternalCommands) {
    if (first_word == name) return true;
  }
  return false;
}

}  // namespace hx
