// The tag rule and the check that keeps a name from reaching the command
// interpreter as anything but a file name.
#include "tag_mover/tag_rule.h"

#include "sjis.h"
#include "text_util.h"

namespace hx::tag_mover {

std::optional<Tag> FindTag(std::string_view piece) {
  const std::optional<std::string_view> bracketed = AngleBracketText(piece);
  if (!bracketed) return std::nullopt;
  const std::string_view target = *bracketed;

  size_t start = target.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = target.find(' ', start);
  if (end == std::string_view::npos) end = target.size();
  std::string_view name = target.substr(start, end - start);
  if (name.find('.') == std::string_view::npos) return std::nullopt;
  return Tag{std::string(name), std::string(target.substr(0, end))};
}

bool IsPlainCommandWord(std::string_view word) {
  for (size_t i = 0; i < word.size(); i += SjisCharLength(word, i)) {
    auto c = static_cast<unsigned char>(word[i]);
    // A "|" that is the second byte of a double-byte character is no pipe;
    // a control byte (a tab above all) would split the word.
    if (IsAsciiControl(c) || c == '<' || c == '>' || c == '|') return false;
  }
  return true;
}

}  // namespace hx::tag_mover
