// Writing the result page.
#include "keyword_finder/result_page.h"

namespace hx::keyword_finder {

bool ResultPage::Create(const std::string& path, const std::string& key) {
  path_ = path;
  return page_.Create(path) && page_.Write(key + "\n");
}

bool ResultPage::RewriteAsUtf8() {
  if (!page_.Close()) return false;
  std::string written;
  if (!ReadWholeFile(path_, &written, std::string::npos)) return false;
  if (!page_.Create(path_)) return false;
  encoding_ = TextEncoding::kUtf8;
  return page_.WriteRaw(ConvertForPage(TextEncoding::kShiftJis, written, TextEncoding::kUtf8));
}

void ResultPage::Put(std::string_view lines, long count, TextEncoding encoding) {
  if (lines.empty() || write_failed_) {
    lines_ += count;
    return;
  }
  if (encoding_ == TextEncoding::kShiftJis && !FitsShiftJis(encoding, lines) && !RewriteAsUtf8())
    write_failed_ = true;
  if (encoding == TextEncoding::kShiftJis && encoding_ == TextEncoding::kShiftJis) {
    if (!page_.Write(lines)) write_failed_ = true;
  } else if (!write_failed_ && !page_.Write(ConvertForPage(encoding, lines, encoding_))) {
    write_failed_ = true;
  }
  lines_ += count;
}

bool ResultPage::Close() { return page_.Close() && !write_failed_; }

}  // namespace hx::keyword_finder
