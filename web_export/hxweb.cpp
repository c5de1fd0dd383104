// hxweb: walks the hypertext, writes its pages, index.html and report.html.
#include "web_export/hxweb.h"

#include "config_file.h"
#include "config_path.h"
#include "console.h"
#include "dos_file.h"
#include "dos_path.h"
#include "interrupt.h"
#include "link_settings.h"
#include "program_info.h"
#include "text_util.h"
#include "tree_limit.h"
#include "web_export/page_html.h"
#include "web_export/site_folder.h"
#include "web_export/site_index.h"
#include "web_export/site_pages.h"
#include "web_export/site_report.h"

namespace hx::web_export {
namespace {

// Turns a command line into a written site and an exit status. RunHxweb checks its words, reads
// the configuration and refuses an unusable start page or output folder before it writes a file.
// Then come the stylesheet, the pages, the index, a wait for the page files, a second index if
// some of them failed, and the report. The report is last because the pages and a cut index add
// notes to it. SitePages works on the same folder and report objects by address, so both are
// declared before it and outlive it.
constexpr char kHelp[] =
    "\nhxweb START OUTDIR\n"
    "  START   the start page: every page its buttons lead to becomes a page of the site\n"
    "  OUTDIR  the folder the site is written to: new, empty, or a site hxweb wrote\n"
    "  writes one HTML file for each page (UTF-8), a copy of each file a button names\n"
    "  (up to hxweb_copy= kilobytes, 4096 unless set), index.html (the tree of page\n"
    "  titles, up to hxtl_limit= kilobytes, 4096 unless set), report.html (broken\n"
    "  buttons, files not copied) and hxweb.css.\n"
    "  Programs and commands are shown as marked text, never run.\n"
    "Exit status: 0 the site is written, 1 it could not be written whole, 2 usage.\n";
constexpr char kUsage[] = "hxweb START OUTDIR\n";
constexpr char kNoStartFormat[] = "hxweb: can't open [ %s ] !\n";
constexpr char kNotFolderFormat[] = "hxweb: [ %s ] is not a folder\n";
constexpr char kCannotCreateFormat[] = "hxweb: can't create the folder [ %s ]\n";
constexpr char kNotEmptyFormat[] =
    "hxweb: [ %s ] holds files and no site of hxweb: give a new or an empty folder\n";
constexpr char kStartFolderFormat[] =
    "hxweb: [ %s ] is the start page's own folder: give another one\n";
constexpr char kCannotWriteFormat[] = "hxweb: error while writing the site in [ %s ] !\n";
constexpr char kInterrupted[] = "\nhxweb: stopped; the site is not complete\n";
constexpr char kTreeCut[] = "the tree of titles ends here: hxtl_limit= sets its bound";
// A tree of titles grows with the ways to each page, far past the pages; a
// site's index stops at a size a browser opens at once.
constexpr long long kIndexLimitDefaultKilobytes = 4 * 1024;

// Both bounds start at their defaults and become bytes only after the whole configuration is read,
// so a later line replaces an earlier one. With hxweb_copy=1 the copy bound is 1 * 1024 = 1024
// bytes.
HxwebSettings ReadHxwebSettings(const std::string& output_folder) {
  HxwebSettings settings;
  long long copy_kilobytes = kCopyLimitDefaultKilobytes;
  long long tree_kilobytes = kIndexLimitDefaultKilobytes;
  ReadConfigLines(ConfigPathOrDefault(), kWholeLines, [&](std::string_view line) {
    line = line.substr(0, line.find('\n'));
    // The result is not looked at: the same line still goes on to the parsers below.
    ApplyEncodingConfigLine(line);
    // A line taken as a link key ends here and is not tried as a bound.
    if (ApplyLinkConfigLine(line, &settings.link)) return;
    if (std::optional<long long> set = ParseCopyLimitLine(line)) copy_kilobytes = *set;
    if (std::optional<long long> set = title_tree::ParseTreeLimitLine(line)) tree_kilobytes = *set;
  });
  settings.copy_limit_bytes = copy_kilobytes * 1024;
  settings.tree_limit_bytes = title_tree::TreeLimitBytes(tree_kilobytes, output_folder + "\\x");
  return settings;
}

std::string FolderOf(const std::string& dos_path) {
  std::string folder = SplitDosPath(dos_path).directory;
  // A directory of two characters is a bare drive. In DOS "C:" means the current folder of that
  // drive, so "C:" becomes "C:\" to name its root.
  if (folder.size() == 2) folder += '\\';
  return folder;
}

}  // namespace

std::optional<long long> ParseCopyLimitLine(std::string_view line) {
  return title_tree::ParseKilobytesLine(line, kCopyLimitKey);
}

int RunHxweb(const std::vector<std::string>& words) {
  // Comes before the word count is checked, since "hxweb --help" is one word and would otherwise
  // end as a usage error.
  if (auto answered = AnswerHelpOrVersion(words, "hxweb", [] { ConsoleWrite(kHelp); }))
    return *answered;
  if (words.size() != 2 || words[0].empty() || words[1].empty()) {
    ConsoleWrite(kUsage);
    return kUsageStatus;
  }
  const std::string start = DosAbsolutePath(words[0]);
  const std::string output = DosAbsolutePath(words[1]);
  const HxwebSettings settings = ReadHxwebSettings(output);
  // Checked before the folder is prepared, so a start page that is missing or is itself a folder
  // leaves no output folder behind.
  if (DosGetAttributes(start) < 0 || DosIsDirectory(start)) {
    ConsolePrintf(kNoStartFormat, start.c_str());
    return kFailureStatus;
  }
  if (DosSameFile(FolderOf(start), output)) {
    ConsolePrintf(kStartFolderFormat, output.c_str());
    return kFailureStatus;
  }
  SiteFolder folder(output);
  switch (folder.Prepare()) {
    case SiteFolder::Refusal::kNone: break;
    case SiteFolder::Refusal::kNotFolder:
      ConsolePrintf(kNotFolderFormat, output.c_str());
      return kFailureStatus;
    case SiteFolder::Refusal::kCannotCreate:
      ConsolePrintf(kCannotCreateFormat, output.c_str());
      return kFailureStatus;
    case SiteFolder::Refusal::kNotEmpty:
      ConsolePrintf(kNotEmptyFormat, output.c_str());
      return kFailureStatus;
  }
  InterruptCatcher catcher;
  SiteReport report;
  SitePages pages(settings.link, settings.copy_limit_bytes, start, &folder, &report);
  // The stylesheet first: it marks the folder as a site for a later run.
  bool written = folder.Write(kStylesheetName, kStylesheet);
  // A false result is told to the user as a start page that could not be opened.
  if (!pages.Build()) {
    ConsolePrintf(kNoStartFormat, start.c_str());
    return kFailureStatus;
  }
  if (Interrupted()) {
    ConsoleWrite(kInterrupted);
    return kInterruptedStatus;
  }
  // The index is made while the pages' files are being written; it is
  // made again, without links to them, when some could not be.
  IndexEnd index = WriteSiteIndex(start, pages, settings.tree_limit_bytes, &folder);
  // FinishWrites stands first so that it runs even when the index failed: the counts and
  // pages.failed() are read after it.
  if (pages.FinishWrites() && index != IndexEnd::kFailed && !Interrupted())
    index = WriteSiteIndex(start, pages, settings.tree_limit_bytes, &folder);
  if (Interrupted()) {
    ConsoleWrite(kInterrupted);
    return kInterruptedStatus;
  }
  // Noted only after the last index is made, so a tree cut twice gives one note.
  if (index == IndexEnd::kCut) report.Note("index.html", 0, {}, TextEncoding::kUtf8, kTreeCut);
  const std::string counts =
      FormatText("pages %zu, buttons %zu, files copied %zu, broken buttons %zu, files too big %zu",
                 pages.pages(), pages.buttons(), pages.copies(), report.broken(), report.too_big());
  // The write stands first in the chain, so the report is written even when the stylesheet, the
  // index or a page failed.
  written = folder.Write("report.html", report.Html(counts)) && written &&
            index != IndexEnd::kFailed && !pages.failed();
  ConsolePrintf("hxweb: %s: %s\n", output.c_str(), counts.c_str());
  if (!written) {
    ConsolePrintf(kCannotWriteFormat, output.c_str());
    return kFailureStatus;
  }
  return 0;
}

}  // namespace hx::web_export
