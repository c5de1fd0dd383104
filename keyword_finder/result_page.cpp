// Writing the result page.
#include "keyword_finder/result_page.h"

namespace hx::keyword_finder {

bool ResultPage::Create(const std::string& path, const std::string& key) {
  if (!page_.CreateReplacing(path)) return false;
  built_.emplace(page_);
  // The key is a word: an escape in it stands for its character.
  return built_->WriteNames(key + "\n");
}

void ResultPage::Put(std::string_view lines, long count, TextEncoding encoding) {
  if (!lines.empty() && !write_failed_ && (!built_ || !built_->Write(lines, encoding)))
    write_failed_ = true;
  lines_ += count;
}

bool ResultPage::Close() {
  if (!write_failed_) return page_.Close();
  Discard();
  return false;
}

void ResultPage::Discard() { page_.Discard(); }

}  // namespace hx::keyword_finder
