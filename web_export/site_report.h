// report.html: the buttons whose page or file is missing, and the files too
// big to copy, each with a link to its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace hx::web_export {

class SiteReport {
 public:
  /// A button of the page at `page_site_path` (line `line`, its target as
  /// the page writes it, in `encoding`) that names nothing there.
  void Broken(std::string_view page_site_path, int line, std::string_view written,
              TextEncoding encoding, std::string_view what);
  /// A file a button names that was not copied: `bytes` over `limit_bytes`.
  void TooBig(std::string_view page_site_path, int line, std::string_view written,
              TextEncoding encoding, long long bytes, long long limit_bytes);
  /// Anything else that went wrong with a page or a file (UTF-8 text).
  void Note(std::string_view page_site_path, int line, std::string_view written,
            TextEncoding encoding, std::string_view what);

  size_t broken() const { return broken_; }
  size_t too_big() const { return too_big_; }
  /// The rows noted so far, of every section.
  size_t rows() const { return rows_.size(); }
  /// A note on the page at `page_site_path` placed as the row `row` (counted
  /// over every section): where it belongs when it is learnt late.
  void NoteAt(size_t row, std::string_view page_site_path, std::string_view what);

  /// The report as an HTML file at the site's root; `counts` (UTF-8) is its
  /// last line.
  std::string Html(std::string_view counts) const;

 private:
  struct Row {
    std::string section;  // "broken", "too big" or "note"
    std::string page;     // site path of the page's HTML file
    int line = 0;
    std::string target;  // HTML text
    std::string what;    // HTML text
  };
  void Add(const char* section, std::string_view page, int line, std::string_view written,
           TextEncoding encoding, std::string_view what);

  std::vector<Row> rows_;
  size_t broken_ = 0;
  size_t too_big_ = 0;
};

}  // namespace hx::web_export
