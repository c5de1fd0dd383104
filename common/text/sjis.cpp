// Shift-JIS walks: every position is classified by walking from the start, so
// a second byte such as the 0x5C of 表 is never mistaken for a character.
#include "sjis.h"

namespace hx {

SjisByteKind SjisKindAt(std::string_view s, size_t pos) {
  size_t i = 0;
  while (i < pos) i += StartsSjisPair(s, i) ? 2 : 1;
  if (i > pos) return SjisByteKind::kTrail;
  if (pos < s.size() && IsSjisLead(static_cast<unsigned char>(s[pos])) &&
      (pos + 1 == s.size() || StartsSjisPair(s, pos)))
    return SjisByteKind::kLead;
  return SjisByteKind::kSingle;
}

bool IsSjisBoundary(std::string_view s, size_t pos) {
  if (pos == 0 || pos >= s.size()) return pos <= s.size();
  // A byte that cannot lead always ends a character, and every possible lead
  // byte is also a valid second byte: so in a run of k lead bytes after such
  // a byte, pairs form from the run's start, and `pos` is the second byte of
  // one exactly when k is odd and the byte at `pos` can be a second byte.
  size_t run = 0;
  while (run < pos && IsSjisLead(static_cast<unsigned char>(s[pos - 1 - run]))) ++run;
  return run % 2 == 0 || !IsSjisTrail(static_cast<unsigned char>(s[pos]));
}

size_t SjisCharLength(std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  return StartsSjisPair(s, pos) ? 2 : 1;
}

size_t SjisFind(std::string_view s, char c, size_t from) {
  // No byte below 0x40 is the second byte of a pair: each one found is a
  // character of its own.
  if (static_cast<unsigned char>(c) < 0x40) return s.find(c, from);
  size_t i = 0;
  while (i < s.size()) {
    if (i >= from && s[i] == c) return i;
    i += SjisCharLength(s, i);
  }
  return std::string_view::npos;
}

size_t SjisFindLast(std::string_view s, char c) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < s.size(); i += SjisCharLength(s, i))
    if (s[i] == c) found = i;
  return found;
}

size_t SjisCutPoint(std::string_view s, size_t max_bytes) {
  if (max_bytes >= s.size()) return s.size();
  size_t i = 0;
  while (i < s.size()) {
    size_t next = i + SjisCharLength(s, i);
    if (next > max_bytes) break;
    i = next;
  }
  return i;
}

}  // namespace hx
