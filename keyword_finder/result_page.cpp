// Writing the result page.
#include "keyword_finder/result_page.h"

namespace hx::keyword_finder {

bool ResultPage::Create(const std::string& path, const std::string& key) {
  return page_.Create(path) && page_.Write(key + "\n");
}

void ResultPage::Put(std::string_view lines, long count) {
  if (!lines.empty() && !page_.Write(lines)) write_failed_ = true;
  lines_ += count;
}

bool ResultPage::Close() { return page_.Close() && !write_failed_; }

}  // namespace hx::keyword_finder
