// DOS wildcard matching of one name: the name and the pattern are each split
// at their last "." into a base and an extension, and "*" and "?" work inside
// one part, so "*" stops at the dot as DOS users expect.
#include "dos_wildcard.h"

#include <utility>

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

// No byte below 0x40 is the second byte of a pair, so the last dot byte is
// the last dot character.
Parts SplitAtLastDot(std::string_view s) {
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

// SplitAtLastDot for a name: "." and ".." have no extension.
Parts SplitNameAtLastDot(std::string_view name) {
  if (name == "." || name == "..") return {name, {}};
  return SplitAtLastDot(name);
}

// MatchPart for a pattern and a name in ASCII, where every character is a
// byte.
bool MatchAsciiPart(std::string_view pat, std::string_view name) {
  constexpr size_t npos = std::string_view::npos;
  size_t p = 0, n = 0, star = npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || FoldUpper(pat[p]) == FoldUpper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && (pat[p] == '*' || pat[p] == '?')) ++p;
  return p == pat.size();
}

}  // namespace

DosWildcard::DosWildcard(std::string_view pattern) : all_(pattern == "*" || pattern == "*.*") {
  const Parts parts = SplitAtLastDot(pattern);
  for (auto [part, text] : {std::pair{&base_, parts.base}, std::pair{&ext_, parts.ext}}) {
    part->text = std::string(text);
    part->any = text == "*";
    part->ascii = IsAsciiText(text);
  }
  any_base_plain_ext_ = base_.any && ext_.ascii && !ext_.text.empty() &&
                        ext_.text.find_first_of("*?") == std::string::npos;
}

bool DosWildcard::PartMatches(const Part& part, std::string_view name_part) {
  if (part.any) return true;
  if (part.ascii && IsAsciiText(name_part)) return MatchAsciiPart(part.text, name_part);
  return MatchPart(part.text, name_part);
}

bool DosWildcard::Matches(std::string_view name) const {
  if (all_) return true;
  if (any_base_plain_ext_) {
    // A byte above 0x7F, alone or in a pair, never equals an ASCII letter
    // of the pattern: comparing bytes is comparing characters here. "."
    // and ".." have no extension.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot - 1 != ext_.text.size()) return false;
    for (size_t i = 0; i < ext_.text.size(); ++i) {
      if (FoldUpper(name[dot + 1 + i]) != FoldUpper(ext_.text[i])) return false;
    }
    return true;
  }
  const Parts parts = SplitNameAtLastDot(name);
  return PartMatches(base_, parts.base) && PartMatches(ext_, parts.ext);
}

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  Parts pat = SplitAtLastDot(pattern);
  Parts nm = SplitNameAtLastDot(name);
  return MatchPart(pat.base, nm.base) && MatchPart(pat.ext, nm.ext);
}

}  // namespace hx
