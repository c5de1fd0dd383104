// The page writer stage: the result page file, written in the order the lines
// arrive, with the count of result lines.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "built_page.h"
#include "dos_file.h"
#include "text.h"

namespace hx::keyword_finder {

class ResultPage {
 public:
  /// Begins the page that will replace `path` and writes its first line, the key.
  bool Create(const std::string& path, const std::string& key);
  /// Appends `count` result lines, each ending in CR LF as the file stores
  /// it (every "\n" of a line written so), in the page form `form` (see
  /// PageLine). The page is Shift-JIS while every line has a
  /// CP932 form; the first line without turns what was written into UTF-8,
  /// and the page goes on so.
  void Put(std::string_view lines, long count, TextEncoding form = TextEncoding::kShiftJis);
  /// Set once the page has turned UTF-8, for the threads that make its lines.
  const std::atomic<bool>* turned_utf8() const { return &turned_utf8_; }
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
  std::atomic<bool> turned_utf8_{false};
};

/// A result line (text in `encoding`) turned into the form the page takes
/// it, where the line is found: Shift-JIS (`*form`) while the page has not
/// turned UTF-8 and the line fits it, else UTF-8. The bytes before
/// `text_from` (a name and a number made for the line) are well-formed in
/// `encoding`: only the file's text after them is checked.
void ToPageLine(std::string* line, TextEncoding encoding, bool page_utf8, TextEncoding* form,
                size_t text_from = 0);

}  // namespace hx::keyword_finder
