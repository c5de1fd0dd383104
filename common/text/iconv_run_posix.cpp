// One iconv conversion run over a whole string.
#include "iconv_run.h"

#include <cerrno>

namespace hx {
namespace {

bool Opened(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }

}  // namespace

IconvPair::~IconvPair() {
  for (iconv_t cd : {forward, back})
    if (Opened(cd)) iconv_close(cd);
}

bool IconvRun(iconv_t cd, std::string_view in, std::string* out, bool keep_invalid) {
  out->clear();
  if (!Opened(cd)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char chunk[1024];
  while (src_left > 0) {
    char* dst = chunk;
    size_t dst_left = sizeof chunk;
    const size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    out->append(chunk, static_cast<size_t>(dst - chunk));
    if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL (an incomplete character at the end).
    if (!keep_invalid) return false;
    out->push_back(*src);
    ++src;
    --src_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

}  // namespace hx
