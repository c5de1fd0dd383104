// DOS text mode as pure functions. Both copy whole runs between line ends
// found with memchr, since every text file of the programs passes through here.
#include "dos_text.h"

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
  std::string out(raw);
  out.resize(DosTextDecodeInPlace(out.data(), out.size()));
  return out;
}

size_t DosTextDecodeInPlace(char* data, size_t size) {
  const void* eof = std::memchr(data, kDosEof, size);
  if (eof != nullptr) size = static_cast<size_t>(static_cast<const char*>(eof) - data);
  // Each run moves down over the CR bytes dropped before it, never past
  // the bytes still to be read.
  size_t length = 0;
  ForEachLineRun(std::string_view(data, size), [&](std::string_view run, bool ended) {
    // A CR directly before the LF belongs to the line end.
    if (ended && run.ends_with('\r')) run.remove_suffix(1);
    if (data + length != run.data()) std::memmove(data + length, run.data(), run.size());
    length += run.size();
    if (ended) data[length++] = '\n';
  });
  return length;
}

std::string DosTextEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  DosTextEncodeAppend(text, &out);
  return out;
}

void DosTextEncodeAppend(std::string_view text, std::string* out) {
  ForEachLineRun(text, [&](std::string_view run, bool ended) {
    out->append(run);
    if (ended) *out += "\r\n";
  });
}

}  // namespace hx
