// index.html: the title tree, each entry a link to its page.
#include "web_export/site_index.h"

#include <unordered_map>

#include "dos_path.h"
#include "interrupt.h"
#include "title_walk.h"
#include "web_export/html_text.h"
#include "web_export/site_name.h"

namespace hx::web_export {
namespace {

// Streams the tree of page titles into one HTML file while the title walk is still running. The
// walk draws each page's facts from the site's pages and hands back entries, which become lines
// whose button part links to the page if that page was written. Text gathers in a buffer that is
// flushed in blocks, and a failed write or a passed limit ends the walk through the callback's
// result. The pages must be built and their writes finished first, since links depend on which
// pages were written.
constexpr char kIndexName[] = "index.html";
constexpr size_t kFlushBytes = 64 * 1024;
// URLs kept, up to this many: a few hundred kilobytes at most.
constexpr size_t kUrlsKeptMax = 1024;

}  // namespace

IndexEnd WriteSiteIndex(const std::string& start_page, SitePages& pages, long long limit_bytes,
                        SiteFolder* folder) {
  DosFile file;
  if (!folder->Create(kIndexName, &file)) return IndexEnd::kFailed;
  std::string start_folder = SplitDosPath(start_page).directory;
  // At a drive's root the directory is just "C:", which DOS reads as the current folder of that
  // drive.
  if (start_folder.size() == 2) start_folder += '\\';
  std::string out = HtmlHead("index", "");
  out +=
      "<nav><a href=\"report.html\">report</a><span class=\"name\">index</span></nav>\n"
      "<div class=\"tree\">";
  bool written = true;
  long long tree_bytes = 0;
  bool cut = false;
  // A page is met once for each way to it: its URL is found once while
  // the URLs kept stay below a bound.
  std::unordered_map<std::string, std::string> urls;
  // The reference stays valid only until the next call, which may clear the map. An empty URL is
  // kept too, and marks a page without an HTML file.
  const auto url_of = [&](std::string_view page) -> const std::string& {
    std::string key(page);
    if (const auto known = urls.find(key); known != urls.end()) return known->second;
    if (urls.size() >= kUrlsKeptMax) urls.clear();
    const std::string path = DosAbsolutePathFrom(start_folder, page);
    const std::string site = pages.PageSite(path);
    std::string url = pages.Written(path, site) ? UrlEscape(site) : std::string();
    return urls.emplace(std::move(key), std::move(url)).first->second;
  };
  title_tree::TitleWalk walk(
      [&start_folder, &pages](const std::string& name) {
        return pages.TakeFacts(DosAbsolutePathFrom(start_folder, name));
      },
      [&](const title_tree::TitleWalk::Entry& entry) {
        if (Interrupted()) return false;
        tree_bytes += static_cast<long long>(entry.text.size());
        // The limit counts title text, not markup. With a limit of 100 and 90 bytes so far, an
        // entry of 10 still goes in and one of 11 ends the tree unwritten.
        if (tree_bytes > limit_bytes) {
          cut = true;
          return false;
        }
        std::string_view text = entry.text;
        if (text.ends_with('\n')) text.remove_suffix(1);
        const size_t open = FindChar(entry.encoding, text, '<');
        // The ">" is sought only after the "<", and without a "<" this is npos too, so one test of
        // `close` below covers both.
        const size_t close =
            open == std::string_view::npos ? open : FindChar(entry.encoding, text, '>', open + 1);
        const std::string& url = url_of(entry.page);
        out += "<span class=\"l\">";
        if (close == std::string_view::npos || url.empty()) {
          AppendHtmlText(entry.encoding, text, &out);
        } else {
          AppendHtmlText(entry.encoding, text.substr(0, open), &out);
          out += "<a class=\"b\" href=\"";
          out += EscapeUtf8(url);
          out += "\">";
          AppendHtmlText(entry.encoding, text.substr(open, close + 1 - open), &out);
          out += "</a>";
          AppendHtmlText(entry.encoding, text.substr(close + 1), &out);
        }
        out += "</span>";
        if (out.size() >= kFlushBytes) {
          // After one failure nothing more is written, and the result returned below stops the
          // walk.
          written = written && file.Write(out);
          out.clear();
        }
        return written;
      });
  walk.WalkStart(SplitDosPath(start_page).file);
  out += "</div>\n";
  out += kHtmlTail;
  written = written && file.Write(out);
  // Close comes first so that it runs even after a failed write, and its own failure counts as
  // well.
  if (!file.Close() || !written) return IndexEnd::kFailed;
  return cut ? IndexEnd::kCut : IndexEnd::kWritten;
}

}  // namespace hx::web_export
