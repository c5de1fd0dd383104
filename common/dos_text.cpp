// DOS text mode as pure functions. Both copy whole runs between line ends
// found with memchr, since every text file of the programs passes through here.
#include "common/dos_text.h"

#include <cstring>

namespace hx {

namespace {

// Hands `take` each run of `text` up to a "\n" (without it) and whether a
// "\n" ended it.
template <typename Take>
void ForEachLineRun(std::string_view text, Take take) {
  const char* p = text.data();
  const char* const stop = p + text.size();
  while (p < stop) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', stop - p));
    if (lf == nullptr) {
      take(std::string_view(p, stop - p), false);
      return;
    }
    take(std::string_view(p, lf - p), true);
    p = lf + 1;
  }
}

}  // namespace

std::string DosTextDecode(std::string_view raw) {
  size_t end = raw.find(kDosEof);
  if (end != std::string_view::npos) raw = raw.substr(0, end);
  std::string out;
  out.reserve(raw.size());
  ForEachLineRun(raw, [&](std::string_view run, bool ended) {
    if (!ended) {
      out.append(run);
      return;
    }
    // A CR directly before the LF belongs to the line end.
    if (run.ends_with('\r')) run.remove_suffix(1);
    out.append(run);
    out += '\n';
  });
  return out;
}

std::string DosTextEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  ForEachLineRun(text, [&](std::string_view run, bool ended) {
    out.append(run);
    if (ended) out += "\r\n";
  });
  return out;
}

}  // namespace hx
