// hxweb: a static web site of a hypertext, from its start page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link_walk.h"

namespace hx::web_export {

/// The configuration key of the bound on a copied file, in kilobytes.
inline constexpr std::string_view kCopyLimitKey = "hxweb_copy=";

/// What hxweb reads of the configuration: the viewer's keys that decide what
/// a button opens, the bound on a copied file and the bound on the title tree.
struct HxwebSettings {
  LinkSettings link;
  long long copy_limit_bytes = 0;
  long long tree_limit_bytes = 0;
};

/// The kilobytes a line "hxweb_copy=N" sets (a whole number above 0);
/// nothing for any other line.
std::optional<long long> ParseCopyLimitLine(std::string_view line);

/// Runs hxweb; returns the exit status: 0 when the site is written (the
/// report tells what it could not link), 1 when it could not be written
/// whole, 2 for a command line refused.
int RunHxweb(const std::vector<std::string>& words);

}  // namespace hx::web_export
