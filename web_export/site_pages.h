// The pages of a site: the hypertext walked from its start page as the
// viewer opens its buttons, each page reached written once as HTML, each
// file a button names copied once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "link_walk.h"
#include "page_facts.h"
#include "web_export/page_html.h"
#include "web_export/site_folder.h"
#include "web_export/site_report.h"
#include "web_export/site_writer.h"

namespace hx::web_export {

/// The bound on a file copied into the site, without the key: 4 MB.
inline constexpr long long kCopyLimitDefaultKilobytes = 4 * 1024;
/// A page larger than this is not written (its buttons are still walked).
inline constexpr long long kPageBytesMax = 16 * 1024 * 1024;

class SitePages {
 public:
  /// `start_page`: an absolute DOS path; the site's root stands for its folder.
  SitePages(LinkSettings settings, long long copy_limit_bytes, std::string start_page,
            SiteFolder* folder, SiteReport* report);

  /// Walks, copies the files buttons name and hands the pages' files to
  /// the threads that write them. False when the start page cannot be opened.
  bool Build();
  /// Waits until the pages' files are written. True when one could not be:
  /// it is noted in the report and no longer Written.
  bool FinishWrites();
  /// True when a page or file could not be written, or Ctrl+C stopped the walk.
  bool failed() const { return failed_; }
  size_t pages() const { return pages_written_; }
  /// True when the page `dos_path` (absolute), or another DOS name of its
  /// file ("README" for "README."), was written as the site path
  /// `page_site`, its own (or, before FinishWrites, is being written).
  bool Written(const std::string& dos_path, const std::string& page_site);
  size_t copies() const { return copied_.size(); }
  size_t buttons() const { return walk_.buttons(); }

  /// The site path of the page file `dos_path` (absolute).
  std::string PageSite(const std::string& dos_path);
  /// The site path of a file copied from `dos_path` (absolute).
  std::string FileSite(const std::string& dos_path);
  /// What the title walk needs of the page `dos_path` (absolute), taken from
  /// the text read for its HTML file, or read now.
  PageFacts TakeFacts(const std::string& dos_path);

 private:
  struct Pending {
    std::string path;            // DOS path of the page being walked
    PageStore::PageId page = 0;  // in the walk's store
    TextEncoding encoding = TextEncoding::kShiftJis;
    std::vector<WalkedButton> buttons;
    std::string text;      // as the walk read it
    bool too_big = false;  // the text passed kPageBytesMax and is not kept
  };

  void FinishPage();
  /// Keeps the facts of the page being written for the index, while the
  /// facts of every page so far fit in their bound.
  void KeepFacts();
  SiteButton ButtonFor(const WalkedButton& button, const std::string& page_site);
  /// A link to a copy of `dos_path`, made now when there is none yet.
  SiteButton CopyButton(const WalkedButton& button, const std::string& page_site);
  /// True for a file a page button names that is no text: it is copied.
  bool IsPlainFile(const std::string& dos_path, PageStore::PageId page);
  /// The line a start line `start_line` to the page `dos_path` lands on:
  /// the last line for one past the page's end.
  int LandingLine(const std::string& dos_path, PageStore::PageId page, bool own_page,
                  int start_line);
  std::string HostOf(const std::string& dos_path);

  LinkSettings settings_;
  long long copy_limit_bytes_;
  std::string start_page_;
  std::string root_host_;  // the start page's host folder
  SiteFolder* folder_;
  SiteReport* report_;
  LinkWalk walk_;
  Pending pending_;
  bool has_pending_ = false;

  std::unordered_set<std::string> copied_;                  // site paths of the copies made
  std::unordered_map<PageStore::PageId, int> line_counts_;  // by the walk's page
  int pending_lines_ = -1;  // of the page being written, once counted
  // Host paths by DOS path, kept up to a bound: a page is named by its
  // buttons shortly before the walk reaches it.
  std::unordered_map<std::string, std::string> hosts_;
  // Whether each page met is a plain file, was written and needs a host
  // lookup are marks of the walk's store: a few bits a page.

  // The facts of the pages written, kept for the index while they fit in
  // a bound, so that the index reads no page a second time.
  std::string facts_;  // packed one after another
  // Where in facts_ each page's are, by page; sorted once the walk is done.
  std::vector<std::pair<PageStore::PageId, uint32_t>> facts_at_;
  size_t facts_left_ = 0;  // kept and not yet taken
  bool facts_dropped_ = false;
  size_t pages_written_ = 0;
  std::unordered_set<std::string> not_written_;  // site paths of the pages that failed
  bool failed_ = false;
  SiteWriter writer_;
};

/// The line index of the start line word ("-\N") in a command line (INT_MAX
/// for one too long for an int), or -1.
int StartLineOf(std::string_view command_line);

}  // namespace hx::web_export
