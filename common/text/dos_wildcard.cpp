// DOS wildcard matching of one name: the name and the pattern are each split
// at their last "." into a base and an extension, and "*" and "?" work inside
// one part, so "*" stops at the dot as DOS users expect.
#include "common/dos_wildcard.h"

#include <vector>

#include "common/sjis.h"
#include "common/text_util.h"

namespace hx {
namespace {

// A part as whole characters, single-byte letters folded, so "?" takes a
// double-byte character at once and no second byte is ever case-folded.
std::vector<std::string> Characters(std::string_view s) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < s.size();) {
    size_t n = SjisCharLength(s, i);
    std::string c(s.substr(i, n));
    if (n == 1) c[0] = FoldUpper(c[0]);
    chars.push_back(c);
    i += n;
  }
  return chars;
}

// Greedy match with a return to the last "*": linear-quadratic at worst, so
// no pattern can make it slow.
bool MatchPart(const std::vector<std::string>& pat, const std::vector<std::string>& name) {
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == "?" || pat[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == "*") {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  // Trailing "?" also match nothing: "A?.TXT" finds "A.TXT".
  while (p < pat.size() && (pat[p] == "*" || pat[p] == "?")) ++p;
  return p == pat.size();
}

struct Parts {
  std::string_view base, ext;
};

Parts SplitAtLastDot(std::string_view s) {
  size_t dot = SjisFindLast(s, '.');
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

}  // namespace

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  Parts pat = SplitAtLastDot(pattern);
  Parts nm = SplitAtLastDot(name);
  if (name == "." || name == "..") nm = {name, {}};
  return MatchPart(Characters(pat.base), Characters(nm.base)) &&
         MatchPart(Characters(pat.ext), Characters(nm.ext));
}

}  // namespace hx
