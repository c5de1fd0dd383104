// DOS wildcard matching of one name: the name and the pattern are each split
// at their last "." into a base and an extension, and "*" and "?" work inside
// one part, so "*" stops at the dot as DOS users expect.
#include "dos_wildcard.h"

#include "sjis.h"
#include "text_util.h"

namespace hx {
namespace {

// Parts are walked as whole characters, so "?" takes a double-byte character
// at once and only single-byte letters fold; nothing is copied, as a folder
// of many thousand names is matched name by name.
bool SameChar(std::string_view a, size_t i, size_t a_len, std::string_view b, size_t j,
              size_t b_len) {
  if (a_len != b_len) return false;
  if (a_len == 1) return FoldUpper(a[i]) == FoldUpper(b[j]);
  return a.substr(i, a_len) == b.substr(j, b_len);
}

bool IsWild(std::string_view pat, size_t p, size_t len, char wild) {
  return len == 1 && pat[p] == wild;
}

// Greedy match with a return to the last "*": linear-quadratic at worst, so
// no pattern can make it slow.
bool MatchPart(std::string_view pat, std::string_view name) {
  constexpr size_t npos = std::string_view::npos;
  size_t p = 0, n = 0, star = npos, mark = 0;
  while (n < name.size()) {
    const size_t p_len = p < pat.size() ? SjisCharLength(pat, p) : 0;
    const size_t n_len = SjisCharLength(name, n);
    if (p_len > 0 && (IsWild(pat, p, p_len, '?') || SameChar(pat, p, p_len, name, n, n_len))) {
      p += p_len;
      n += n_len;
    } else if (p_len > 0 && IsWild(pat, p, p_len, '*')) {
      star = p;
      p += p_len;
      mark = n;
    } else if (star != npos) {
      p = star + 1;
      mark += SjisCharLength(name, mark);
      n = mark;
    } else {
      return false;
    }
  }
  // Trailing "?" also match nothing: "A?.TXT" finds "A.TXT".
  while (p < pat.size() && (pat[p] == '*' || pat[p] == '?') && SjisCharLength(pat, p) == 1) ++p;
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
  return MatchPart(pat.base, nm.base) && MatchPart(pat.ext, nm.ext);
}

}  // namespace hx
