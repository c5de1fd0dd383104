// report.html of a site.
#include "web_export/site_report.h"

#include <algorithm>

#include "web_export/html_text.h"
#include "web_export/page_html.h"
#include "web_export/site_name.h"

namespace hx::web_export {

// Collects problem rows while the site is built and turns them into one HTML page at the end. The
// public calls pass through here, which makes the target and message HTML text at once, so Html
// can output them as they are. The page path stays raw because Html still has to cut its ending
// and escape it for a link. Rows of all sections share one list in order of arrival, and Html
// picks out each section by its name.
void SiteReport::Add(const char* section, std::string_view page, int line, std::string_view written,
                     TextEncoding encoding, std::string_view what) {
  rows_.push_back(
      {section, std::string(page), line, HtmlText(encoding, written), EscapeUtf8(what)});
}

void SiteReport::Broken(std::string_view page_site_path, int line, std::string_view written,
                        TextEncoding encoding, std::string_view what) {
  ++broken_;
  Add("broken", page_site_path, line, written, encoding, what);
}

void SiteReport::TooBig(std::string_view page_site_path, int line, std::string_view written,
                        TextEncoding encoding, long long bytes, long long limit_bytes) {
  ++too_big_;
  Add("too big", page_site_path, line, written, encoding,
      std::to_string(bytes) + " bytes, over the limit of " + std::to_string(limit_bytes));
}

void SiteReport::Note(std::string_view page_site_path, int line, std::string_view written,
                      TextEncoding encoding, std::string_view what) {
  Add("note", page_site_path, line, written, encoding, what);
}

// Inserting moves later rows down by one, so row numbers saved earlier should be used from the
// highest down: after an insert at 2, a saved 5 points one row too early. A row past the end is
// appended, and neither counter changes.
void SiteReport::NoteAt(size_t row, std::string_view page_site_path, std::string_view what) {
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(std::min(row, rows_.size())),
               {"note", std::string(page_site_path), 0, {}, EscapeUtf8(what)});
}

std::string SiteReport::Html(std::string_view counts) const {
  std::string out = HtmlHead("report", "");
  out += "<nav><a href=\"index.html\">index</a><span class=\"name\">report</span></nav>\n";
  // A row shows up only if its section text equals one of these keys.
  const struct {
    const char* section;
    const char* heading;
  } kSections[] = {
      {"broken", "Broken buttons"}, {"too big", "Files too big to copy"}, {"note", "Other notes"}};
  for (const auto& [section, heading] : kSections) {
    out += "<h2>";
    out += heading;
    out += "</h2>\n<table class=\"report\">\n";
    bool any = false;
    for (const Row& row : rows_) {
      if (row.section != section) continue;
      any = true;
      const std::string anchor = "#L" + std::to_string(row.line);
      out += "<tr><td><a href=\"";
      // The anchor joins after UrlEscape, so its "#" still starts the fragment.
      out += EscapeUtf8(UrlEscape(row.page) + anchor);
      out += "\">";
      out += EscapeUtf8(row.page.ends_with(".html") ? row.page.substr(0, row.page.size() - 5)
                                                    : row.page);
      out += anchor;
      out += "</a></td><td>";
      out += row.target;
      out += "</td><td>";
      out += row.what;
      out += "</td></tr>\n";
    }
    if (!any) out += "<tr><td>none</td></tr>\n";
    out += "</table>\n";
  }
  out += "<p class=\"report\">";
  out += EscapeUtf8(counts);
  out += "</p>\n";
  out += kHtmlTail;
  return out;
}

}  // namespace hx::web_export
