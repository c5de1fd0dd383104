// Pages built from several pieces.
#include "built_page.h"

namespace hx {

// Keeps a growing page in a single encoding. WriteNames goes through Write, which converts text
// for the page, while WriteStoredPageForm passes on bytes already in page form. Either may call
// RewriteAsUtf8, which takes back what was written and converts it; encoding_ never returns to
// Shift-JIS afterwards.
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
  // Uses encoding_ as it stands after a possible rewrite, so the piece that caused the switch is
  // itself converted to UTF-8.
  if (encoding == encoding_ && encoding == TextEncoding::kShiftJis) return out_.Write(piece);
  return out_.Write(ConvertForPage(encoding, piece, encoding_));
}

bool BuiltPage::WriteStoredPageForm(std::string_view piece, TextEncoding form) {
  // The conversion keeps every ASCII byte, so a stored piece stays stored.
  if (form == encoding_) return out_.WriteRaw(piece);
  if (form == TextEncoding::kUtf8) return RewriteAsUtf8() && out_.WriteRaw(piece);
  return out_.WriteRaw(ConvertForPage(TextEncoding::kShiftJis, piece, TextEncoding::kUtf8));
}

void AppendPageForm(std::string* lines, TextEncoding* form, std::string_view more,
                    TextEncoding more_form) {
  if (lines->empty()) {
    *form = more_form;
  } else if (*form != more_form && *form == TextEncoding::kShiftJis) {
    *lines = ConvertForPage(TextEncoding::kShiftJis, *lines, TextEncoding::kUtf8);
    *form = TextEncoding::kUtf8;
  }
  // Only Shift-JIS text joining UTF-8 lines needs converting here; the opposite case was settled
  // above by converting `lines`.
  if (more_form == *form) {
    lines->append(more);
  } else {
    lines->append(ConvertForPage(TextEncoding::kShiftJis, more, TextEncoding::kUtf8));
  }
}

}  // namespace hx
