// One iconv conversion run over a whole string.
#include "iconv_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace hx {
namespace {

bool Opened(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }

// What a thread's conversion buffer keeps between runs.
constexpr size_t kKeptBytes = 4 * 1024;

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
  // The whole run goes into one buffer, grown when full, in as few calls as
  // it can: a conversion of two steps (EUC-JP to UTF-8) takes all of a
  // call's input through its first step and drops what found no room in the
  // output, so that many calls with a small output would repeat most of the
  // work. A thread keeps its buffer for the next run unless it grew large.
  thread_local std::unique_ptr<char[]> kept;
  thread_local size_t kept_size = 0;
  const size_t wanted = std::max(kKeptBytes, in.size() + in.size() / 2 + 16);
  if (kept_size < wanted) {
    kept.reset(new char[wanted]);
    kept_size = wanted;
  }
  size_t done = 0;
  while (src_left > 0) {
    char* dst = kept.get() + done;
    size_t dst_left = kept_size - done;
    const size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    done = static_cast<size_t>(dst - kept.get());
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG || (keep_invalid && done == kept_size)) {
      std::unique_ptr<char[]> larger(new char[2 * kept_size]);
      std::memcpy(larger.get(), kept.get(), done);
      kept = std::move(larger);
      kept_size *= 2;
      continue;
    }
    // EILSEQ or EINVAL (an incomplete character at the end).
    if (!keep_invalid) break;
    kept[done++] = *src;
    ++src;
    --src_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out->assign(kept.get(), done);
  if (kept_size > kKeptBytes) {
    kept.reset();
    kept_size = 0;
  }
  return src_left == 0;
}

}  // namespace hx
