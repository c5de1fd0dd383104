// One iconv conversion run over a whole string, shared by the CP932 and the
// EUC-JP converters.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace hx {

/// A pair of converters, one each way between two encodings, opened once
/// (per thread where the holder is thread_local) and closed with the pair.
struct IconvPair {
  iconv_t forward;  // `from` to `to`
  iconv_t back;     // `to` to `from`
  IconvPair(const char* to, const char* from)
      : forward(iconv_open(to, from)), back(iconv_open(from, to)) {}
  ~IconvPair();
  IconvPair(const IconvPair&) = delete;
  IconvPair& operator=(const IconvPair&) = delete;
};

/// `in` converted by `cd` into `out`, the converter's state reset first.
/// A byte that does not convert is copied as it is (keep_invalid) or ends
/// the run with false; false too when `cd` never opened.
bool IconvRun(iconv_t cd, std::string_view in, std::string* out, bool keep_invalid);

}  // namespace hx
