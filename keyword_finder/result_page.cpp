// Writing the result page.
#include "keyword_finder/result_page.h"

#include <utility>

#include "text_util.h"
#include "utf8_runs.h"

namespace hx::keyword_finder {

bool ResultPage::Create(const std::string& path, const std::string& key) {
  if (!page_.CreateReplacing(path)) return false;
  built_.emplace(page_);
  // The key is a word: an escape in it stands for its character.
  return built_->WriteNames(key + "\n");
}

void ResultPage::Put(std::string_view lines, long count, TextEncoding form) {
  if (!lines.empty() && !write_failed_ && (!built_ || !built_->WriteStoredPageForm(lines, form)))
    write_failed_ = true;
  if (built_ && built_->encoding() == TextEncoding::kUtf8)
    turned_utf8_.store(true, std::memory_order_relaxed);
  lines_ += count;
}

void ToPageLine(std::string* line, TextEncoding encoding, bool page_utf8, TextEncoding* form,
                size_t text_from) {
  // Most lines are the same in either form: they stay as they are.
  if (!page_utf8) {
    *form = TextEncoding::kShiftJis;
    if (encoding == TextEncoding::kShiftJis || IsAsciiText(*line)) return;
    if (std::optional<std::string> cp932 = ShiftJisPageForm(encoding, *line)) {
      *line = std::move(*cp932);
      return;
    }
  }
  *form = TextEncoding::kUtf8;
  if (encoding == TextEncoding::kUtf8 &&
      (text_from >= line->size() || Utf8WellFormedRunEnd(*line, text_from) == line->size()))
    return;
  *line = ConvertForPage(encoding, *line, TextEncoding::kUtf8);
}

bool ResultPage::Close() {
  if (!write_failed_) return page_.Close();
  Discard();
  return false;
}

void ResultPage::Discard() { page_.Discard(); }

}  // namespace hx::keyword_finder
