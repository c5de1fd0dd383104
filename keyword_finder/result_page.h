// The page writer stage: the result page file, written in the order the lines
// arrive, with the count of result lines.
#pragma once

#include <string>
#include <string_view>

#include "common/dos_file.h"

namespace hx::keyword_finder {

class ResultPage {
 public:
  /// Creates (or replaces) the page and writes its first line, the key.
  bool Create(const std::string& path, const std::string& key);
  /// Appends `count` result lines, each ending in "\n".
  void Put(std::string_view lines, long count);
  /// False when the page could not be written whole.
  bool Close();
  long lines() const { return lines_; }

 private:
  TextWriter page_;
  long lines_ = 0;
  bool write_failed_ = false;
};

}  // namespace hx::keyword_finder
