// The tag of a line piece: the file name its first button names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hx::tag_mover {

struct Tag {
  /// The first word of the button target: the tagged file name.
  std::string name;
  /// The button target up to the end of the name, leading blanks included,
  /// as the copy error shows it.
  std::string shown;
};

/// The tag of `piece`: its first button ("<" up to the next ">"), when the
/// first word of the target holds a ".". Nothing else is stripped.
std::optional<Tag> FindTag(std::string_view piece);

/// True when `word` can be handed to the command interpreter as one file
/// name: no "<", ">" or "|" character and no control byte.
bool IsPlainCommandWord(std::string_view word);

}  // namespace hx::tag_mover
