// Pages built from several pieces.
#include "common/built_page.h"

namespace hx {

bool BuiltPage::RewriteAsUtf8() {
  encoding_ = TextEncoding::kUtf8;
  std::string written;
  if (!out_.TakeBack(&written)) return false;
  return out_.WriteRaw(ConvertForPage(TextEncoding::kShiftJis, written, TextEncoding::kUtf8));
}

bool BuiltPage::WriteNames(std::string_view names) {
  const TextEncoding encoding = EncodingForName(names, encoding_);
  return Write(NameForPage(names, encoding), encoding);
}

bool BuiltPage::Write(std::string_view piece, TextEncoding encoding) {
  if (encoding_ == TextEncoding::kShiftJis && !FitsShiftJis(encoding, piece) && !RewriteAsUtf8())
    return false;
  if (encoding == encoding_ && encoding == TextEncoding::kShiftJis) return out_.Write(piece);
  return out_.Write(ConvertForPage(encoding, piece, encoding_));
}

}  // namespace hx
