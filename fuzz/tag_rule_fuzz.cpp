// hxmove's tag rule on any line piece: a tag names a file with a "." and no
// blank, taken from the first button, and "shown" is the button text up to
// the name's end; a word passed as plain never holds a redirection, pipe or
// control byte as a character of its own.
#include "fuzz/fuzz_support.h"
#include "tag_mover/tag_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::string_view piece = hx::fuzz::AsText(data, size);
  std::optional<hx::tag_mover::Tag> tag = hx::tag_mover::FindTag(piece);
  size_t open = piece.find('<');
  size_t close = open == std::string_view::npos ? open : piece.find('>', open + 1);
  if (close == std::string_view::npos) {
    Check(!tag.has_value(), "no complete button, no tag");
  }
  if (tag) {
    Check(!tag->name.empty() && tag->name.find('.') != std::string::npos, "a name holds a .");
    Check(tag->name.find(' ') == std::string::npos, "a name holds no blank");
    Check(tag->name.find('>') == std::string::npos, "a name stays inside its button");
    Check(tag->shown.ends_with(tag->name), "shown ends with the name");
    Check(piece.substr(open + 1).starts_with(tag->shown), "shown is the first button's text");
  }

  const std::string name = tag ? tag->name : std::string();
  for (std::string_view word : {piece, std::string_view(name)}) {
    if (!hx::tag_mover::IsPlainCommandWord(word)) continue;
    for (size_t i = 0; i < word.size(); i += hx::SjisCharLength(word, i)) {
      unsigned char c = static_cast<unsigned char>(word[i]);
      Check(c >= 0x20 && c != 0x7F && c != '<' && c != '>' && c != '|', "plain word");
    }
    for (unsigned char c : word) Check(c >= 0x20, "no control byte even as a second byte");
  }
  return 0;
}
