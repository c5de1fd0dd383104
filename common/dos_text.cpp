// DOS text mode as pure functions. Both copy whole runs between line ends
// found with memchr, since every text file of the programs passes through here.
#include "common/dos_text.h"

#include <cstring>

namespace hx {

std::string DosTextDecode(std::string_view raw) {
  size_t end = raw.find(kDosEof);
  if (end != std::string_view::npos) raw = raw.substr(0, end);
  std::string out;
  out.reserve(raw.size());
  const char* p = raw.data();
  const char* stop = p + raw.size();
  while (p < stop) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', stop - p));
    if (!lf) {
      out.append(p, stop);
      break;
    }
    // A CR directly before the LF belongs to the line end.
    const char* run_end = (lf > p && lf[-1] == '\r') ? lf - 1 : lf;
    out.append(p, run_end);
    out += '\n';
    p = lf + 1;
  }
  return out;
}

std::string DosTextEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  const char* p = text.data();
  const char* stop = p + text.size();
  while (p < stop) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', stop - p));
    if (!lf) {
      out.append(p, stop);
      break;
    }
    out.append(p, lf);
    out += "\r\n";
    p = lf + 1;
  }
  return out;
}

}  // namespace hx
