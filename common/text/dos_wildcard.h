// DOS wildcard matching of one name against one pattern component.
#pragma once

#include <string_view>

namespace hx {

/// DOS wildcard match of one name against one pattern component, blind to
/// the case of A-Z. "*" ends its part at a "." ("*.*" and "*" match all).
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace hx
