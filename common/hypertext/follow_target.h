// Which page a line piece leads the title walk to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hx::title_tree {

/// The page name that the first button of `piece` ("<" up to the next ">")
/// names, or nothing. Leading blanks and then one "*", one "?" and one "!"
/// (in that order) are skipped; a name needs a "." before any blank, must not
/// have a program extension (.exe, .com, .bat) there, and ends at its first blank.
std::optional<std::string> FindFollowTarget(std::string_view piece);

}  // namespace hx::title_tree
