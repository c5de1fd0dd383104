// The button target rule of the title walk.
#include "follow_target.h"

#include "text_util.h"

namespace hx::title_tree {
namespace {

// Strips blanks and marks from the first bracketed text, then lets its first dot or blank decide
// whether it names a page.
constexpr std::string_view kProgramExtensions[] = {".exe", ".com", ".bat"};

void SkipOne(std::string_view* s, char c) {
  if (!s->empty() && s->front() == c) s->remove_prefix(1);
}

}  // namespace

std::optional<std::string> FindFollowTarget(std::string_view piece) {
  const std::optional<std::string_view> bracketed = AngleBracketText(piece);
  if (!bracketed) return std::nullopt;
  std::string_view name = *bracketed;

  size_t first = name.find_first_not_of(' ');
  // An all-blank name becomes empty here and fails the dot search below.
  name.remove_prefix(first == std::string_view::npos ? name.size() : first);
  SkipOne(&name, '*');
  SkipOne(&name, '?');
  SkipOne(&name, '!');

  size_t dot = name.find_first_of(" .");
  if (dot == std::string_view::npos || name[dot] == ' ') return std::nullopt;
  // Only the extension's beginning is compared, so ".exec" is refused as ".exe" while ".ex"
  // passes.
  for (std::string_view extension : kProgramExtensions)
    if (StartsWithFold(name.substr(dot), extension)) return std::nullopt;
  return std::string(name.substr(0, name.find(' ')));
}

}  // namespace hx::title_tree
