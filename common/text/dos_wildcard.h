// DOS wildcard matching of one name against one pattern component.
#pragma once

#include <string>
#include <string_view>

namespace hx {

/// DOS wildcard match of one name against one pattern component, blind to
/// the case of A-Z. "*" ends its part at a "." ("*.*" and "*" match all).
bool DosWildcardMatch(std::string_view pattern, std::string_view name);

/// One pattern component prepared for matching many names: Matches gives
/// DosWildcardMatch's answer for every name, and a name in ASCII costs a
/// compare of bytes, not a walk of characters.
class DosWildcard {
 public:
  explicit DosWildcard(std::string_view pattern);
  bool Matches(std::string_view name) const;

 private:
  // One part of the pattern: its text and how it may be matched.
  struct Part {
    std::string text;
    bool any = false;    // "*": every part matches
    bool ascii = false;  // no byte above 0x7F
  };
  static bool PartMatches(const Part& part, std::string_view name_part);

  bool all_ = false;  // "*" or "*.*"
  // "*.EXT" with EXT in ASCII and no wildcard: a name matches when its
  // extension is EXT, blind to case.
  bool any_base_plain_ext_ = false;
  Part base_, ext_;
};

}  // namespace hx
