// What a button opens: the command line the viewer builds for its target,
// and the kind of thing that line opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "button.h"

namespace hx {

/// An extension (with its dot, e.g. ".txt") bound to the command that opens
/// files of it.
struct ExtensionBinding {
  std::string extension;
  std::string command;
};
constexpr int kBindingsMax = 10;
constexpr size_t kBindingExtensionCapacity = 8;  // with the terminating NUL
constexpr size_t kBindingCommandCapacity = 64;

/// The binding of a configuration line ".ext=command"; nothing when the line
/// has no "=" or a part longer than its capacity holds.
std::optional<ExtensionBinding> ParseExtensionBinding(std::string_view line);

enum class LinkKind {
  kNothing,     // the button opens nothing
  kPage,        // a page, shown by a new viewer
  kBoundFile,   // a file given to the command its extension is bound to
  kProgram,     // a program with a program extension, with its arguments
  kDosCommand,  // a DOS internal command, run through the command interpreter
  kCommand,     // a command line whose first word is a program without extension
  kWebAddress,  // a web address given to the program of "url="
};

struct ResolvedLink {
  LinkKind kind = LinkKind::kNothing;
  /// The command line the viewer hands to its command runner; empty for kNothing.
  std::string command_line;
  /// The page, bound file or program as the command line names it (the
  /// quoted form undone), or the command's first word: absolute where the
  /// viewer makes it so, else relative to the page's own folder.
  std::string file;
};

/// Resolves an extracted target as the viewer opens it from a page in
/// `drive` and `directory` ("\DOC", empty at the root): a relative target
/// made absolute (a name without a backslash standing for the "start.hpt" of
/// that subfolder), a name in the quoted form taken as one file, then a
/// program extension left as it is, a bound extension given to its command,
/// any other name with a "." given to `viewer_program`, and the rest run as
/// it stands.
ResolvedLink ResolveLink(const ButtonTarget& target, const std::vector<ExtensionBinding>& bindings,
                         const std::string& viewer_program, char drive,
                         const std::string& directory);

/// The words of a command line: every blank ends a word, so two blanks in a
/// row give an empty word between them.
std::vector<std::string> SplitCommandWords(std::string_view command_line);

/// True when `first_word` (already in small letters) is one of the DOS
/// internal commands, compared byte for byte.
bool IsDosInternalCommand(std::string_view first_word);

/// True when `target` begins with "http://", "https://", "mailto:" or
/// "file://" (letters blind to case): a web address, which the viewer gives
/// to the program of "url=" when one is set.
bool IsWebAddress(std::string_view target);

/// True for a start line word: "-\" and digits.
bool IsStartLineWord(std::string_view word);

}  // namespace hx
