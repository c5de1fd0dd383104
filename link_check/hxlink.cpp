// hxlink: walks a hypertext as the viewer opens its buttons, writes the
// broken buttons, orphan pages and counts (or what links to a page), then
// shows that page in the viewer.
#include "link_check/hxlink.h"

#include <chrono>

#include "config_path.h"
#include "console.h"
#include "dos_file.h"
#include "dos_path.h"
#include "interrupt.h"
#include "interrupted_page.h"
#include "link_check/link_page.h"
#include "link_check/link_request.h"
#include "link_check/orphans.h"
#include "link_walk.h"
#include "overwrite_question.h"
#include "page_limit.h"
#include "process.h"
#include "program_info.h"
#include "text_util.h"

namespace hx::link_check {
namespace {

// "\nhxlink 開始ページ [出力ページ]\n
// 壊れたボタン、どこからも指されないページ、数を書き出します\nhxlink /B ページ [開始ページ]\n
// そのページを指すボタンのあるページを書き出します\n"
constexpr char kHelpJa[] =
    "\nhxlink \x8aJ\x8en\x83y\x81[\x83W [\x8fo\x97\xcd\x83y\x81[\x83W]\n  \x89\xf3\x82\xea"
    "\x82\xbd\x83{\x83^\x83\x93\x81"
    "A\x82\xc7\x82\xb1\x82\xa9\x82\xe7\x82\xe0\x8ew\x82\xb3"
    "\x82\xea\x82\xc8\x82\xa2\x83y\x81[\x83W\x81"
    "A\x90\x94\x82\xf0\x8f\x91\x82\xab\x8fo\x82"
    "\xb5\x82\xdc\x82\xb7\nhxlink /B \x83y\x81[\x83W [\x8aJ\x8en\x83y\x81[\x83W]\n  \x82\xbb"
    "\x82\xcc\x83y\x81[\x83W\x82\xf0\x8ew\x82\xb7\x83{\x83^\x83\x93\x82\xcc\x82\xa0\x82\xe9"
    "\x83y\x81[\x83W\x82\xf0\x8f\x91\x82\xab\x8fo\x82\xb5\x82\xdc\x82\xb7\n";
constexpr char kHelp[] =
    "\nhxlink [START [OUT]]\n"
    "  START  the start page: every page its buttons lead to is walked (default start.hpt)\n"
    "  OUT    the page written (default hxlink.hpt, or the key hxlink.hpt=)\n"
    "  writes the broken buttons, the orphan pages under START's folder and the counts\n"
    "hxlink /B PAGE [START]\n"
    "  writes every page reachable from START with a button naming PAGE\n"
    "  (default START: the topmost start.hpt of PAGE's folder and those above it)\n"
    "Exit status: 0 nothing broken (/B: PAGE is linked to), 1 something broken\n"
    "(/B: nothing links to PAGE), 2 failure.\n";
constexpr char kUsage[] = "hxlink [START [OUT]] | hxlink /B PAGE [START]\n";
constexpr char kCannotCreateFormat[] = "Can't open [ %s ] you selected !";
constexpr char kCannotWriteFormat[] = "\nError while writing [ %s ] !";
constexpr char kNoStartFormat[] = "\nCan't open [ %s ] !\nError end. Hit any key!";
constexpr char kCannotExecuteFormat[] = "Can't execute %s";

std::string InFolder(const std::string& folder, const char* name) {
  return (folder.ends_with('\\') ? folder : folder + "\\") + name;
}

// What one run found, for the counts and the exit status.
struct Tally {
  size_t found = 0;  // broken buttons, or buttons naming the page
  size_t orphans = 0;
  bool write_failed = false;
};

// Shows a progress mark for each page walked and keeps its encoding, which
// the text of its buttons is in. The marks reach the screen as they come,
// at most ten times a second, so that a long walk shows it goes on.
LinkWalk::PageVisit PageProgress(TextEncoding* encoding) {
  using Clock = std::chrono::steady_clock;
  return [encoding, shown = Clock::time_point()](const std::string&,
                                                 TextEncoding page_encoding) mutable {
    *encoding = page_encoding;
    ConsolePutChar('.');
    if (Clock::now() - shown >= std::chrono::milliseconds(100)) {
      ConsoleFlush();
      shown = Clock::now();
    }
    return !Interrupted();
  };
}

// The broken buttons as the walk meets them, then the orphan pages.
bool WriteCheck(LinkWalk& walk, LinkPage& page, const std::string& start, const std::string& output,
                Tally* tally) {
  TextEncoding encoding = TextEncoding::kShiftJis;
  tally->write_failed = !page.Line("Broken buttons");
  const bool walked = walk.Walk(
      start,
      [&](const std::string& on_page, const WalkedButton& button) {
        if (button.found) return true;
        ++tally->found;
        tally->write_failed = !page.PageButton(on_page, button.line, button.written, encoding);
        return !tally->write_failed;
      },
      PageProgress(&encoding));
  if (!walked || walk.stopped()) return walked;
  tally->write_failed = tally->write_failed || !page.Line("") || !page.Line("Orphan pages");
  ForEachOrphan(walk, SplitDosPath(start).directory + "\\", [&](const std::string& orphan) {
    // The pages hxlink writes are nobody's to link to.
    if (DosSameFile(orphan, output) || IsLinkPage(orphan)) return true;
    ++tally->orphans;
    tally->write_failed = !page.PageButton(orphan, -1);
    return !tally->write_failed;
  });
  return true;
}

// Every reachable button that names `target`, as a button to its line.
bool WriteLinksHere(LinkWalk& walk, LinkPage& page, const std::string& start,
                    const std::string& target, Tally* tally) {
  const std::string wanted = FoldDosName(target);
  TextEncoding encoding = TextEncoding::kShiftJis;
  tally->write_failed = !page.Line("Links to") || !page.PageButton(target, -1) || !page.Line("") ||
                        !page.Line("Linked from");
  return walk.Walk(
      start,
      [&](const std::string& on_page, const WalkedButton& button) {
        if (button.path.empty() || FoldDosName(button.path) != wanted) return true;
        ++tally->found;
        tally->write_failed = !page.PageButton(on_page, button.line, button.written, encoding);
        return !tally->write_failed;
      },
      PageProgress(&encoding));
}

std::string CountsLine(const LinkWalk& walk, const Tally& tally, bool links_here, double seconds) {
  if (links_here) {
    return FormatText("  pages %zu, buttons %zu, linking %zu, %.3f seconds", walk.pages_walked(),
                      walk.buttons(), tally.found, seconds);
  }
  return FormatText("  pages %zu, buttons %zu, broken %zu, orphans %zu, %.3f seconds",
                    walk.pages_walked(), walk.buttons(), tally.found, tally.orphans, seconds);
}

// The viewer on the page written, waited for; the check's status stays.
void ShowInViewer(const std::string& viewer, const std::string& output) {
  if (viewer.empty()) return;
  WarnIfPageTooBigForViewer(output);
  if (RunAndWait(viewer, {output}) < 0) ConsolePrintf(kCannotExecuteFormat, viewer.c_str());
}

}  // namespace

std::string DefaultStartFor(const std::string& dos_page) {
  std::string folder = SplitDosPath(DosAbsolutePath(dos_page)).directory;
  std::string start = InFolder(folder, kDefaultStartPage);
  while (folder.size() > 2) {
    const std::string above = SplitDosPath(folder).directory;
    const std::string candidate = InFolder(above, kDefaultStartPage);
    if (!DosExists(candidate)) break;
    start = candidate;
    folder = above;
  }
  return start;
}

int RunHxlink(const std::vector<std::string>& words) {
  const auto show_help = [] {
    ConsoleWrite(kHelp);
    ConsoleWrite(kHelpJa);
  };
  if (auto answered = AnswerHelpOrVersion(words, "hxlink", show_help, true)) return *answered;
  const auto started = std::chrono::steady_clock::now();
  ReadEncodingChoice(ConfigPathOrDefault());
  const HxlinkSettings settings = LoadHxlinkSettings();
  const LinkRequest request = ParseLinkWords(words);
  if (request.usage_error) {
    ConsoleWrite(kUsage);
    return kStatusFailed;
  }
  const std::string output =
      DosAbsolutePath(request.output.empty() ? settings.output_page : request.output);
  const std::string target = request.links_here ? DosAbsolutePath(request.page) : std::string();
  const std::string start =
      DosAbsolutePath(!request.start.empty() ? request.start : DefaultStartFor(request.page));

  // A page hxlink wrote before is written over unasked; any other file is not.
  if (!IsLinkPage(output) && !AskOverwrite(output)) return kStatusFailed;
  TextWriter out;
  if (!out.CreateReplacing(output)) {
    ConsolePrintf(kCannotCreateFormat, output.c_str());
    return kStatusFailed;
  }
  InterruptCatcher catcher;
  LinkPage page(out, settings.link.open_button, settings.link.close_button);
  LinkWalk walk(settings.link);
  Tally tally;
  tally.write_failed = !page.Header();
  const bool walked = request.links_here ? WriteLinksHere(walk, page, start, target, &tally)
                                         : WriteCheck(walk, page, start, output, &tally);
  if (Interrupted()) return AbandonInterruptedPage(out);
  if (!walked) {
    out.Discard();
    ConsolePrintf(kNoStartFormat, start.c_str());
    ConsoleReadChar();
    return kStatusFailed;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!page.Line("") || !page.Line("Counts") ||
      !page.Line(CountsLine(walk, tally, request.links_here, seconds)) || tally.write_failed ||
      !out.Close()) {
    out.Discard();
    ConsolePrintf(kCannotWriteFormat, output.c_str());
    return kStatusFailed;
  }
  const int status = (tally.found > 0) == request.links_here ? kStatusClean : kStatusFound;
  ShowInViewer(settings.link.viewer_program, output);
  return status;
}

}  // namespace hx::link_check
