// The page writer stage: the result page file, written in the order the lines
// arrive, with the count of result lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/built_page.h"
#include "common/dos_file.h"
#include "common/text.h"

namespace hx::keyword_finder {

class ResultPage {
 public:
  /// Begins the page that will replace `path` and writes its first line, the key.
  bool Create(const std::string& path, const std::string& key);
  /// Appends `count` result lines, each ending in "\n", in `encoding`. The
  /// page is Shift-JIS while every line has a CP932 form; the first line
  /// without turns what was written into UTF-8, and the page goes on so.
  void Put(std::string_view lines, long count, TextEncoding encoding = TextEncoding::kShiftJis);
  /// Puts the page in place; false when it could not be written whole, and
  /// then the previous page stays.
  bool Close();
  /// Gives the page up: the previous page stays.
  void Discard();
  long lines() const { return lines_; }

 private:
  TextWriter page_;
  std::optional<BuiltPage> built_;  // once created
  long lines_ = 0;
  bool write_failed_ = false;
};

}  // namespace hx::keyword_finder
