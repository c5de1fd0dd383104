// The search: the file list stage feeds the scan stage (on worker threads, or
// on this one), whose lines go to the result page in the order of the list.
#include "keyword_finder/search.h"

#include <chrono>
#include <string>
#include <thread>

#include "console.h"
#include "interrupt.h"
#include "keyword_finder/file_list.h"
#include "keyword_finder/file_scan.h"
#include "keyword_finder/result_page.h"
#include "keyword_finder/scan_pool.h"
#include "platform.h"

namespace hx::keyword_finder {
namespace {

// "%s はオープンできないのでスキップします。Yes or No ?:"
constexpr const char* kCannotOpenSkip =
    "%s \x82\xCD\x83I\x81[\x83v\x83\x93\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x82\xCC\x82\xC5\x83X\x83L"
    "\x83"
    "b\x83v\x82\xB5\x82\xDC\x82\xB7\x81"
    "BYes or No ?:";
// "%s は通常のファイルではないのでスキップします。Yes or No ?:"
constexpr const char* kNotRegularSkip =
    "%s \x82\xCD\x92\xCA\x8F\xED\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x82\xC5\x82\xCD\x82\xC8\x82"
    "\xA2\x82\xCC\x82\xC5\x83X\x83L\x83"
    "b\x83v\x82\xB5\x82\xDC\x82\xB7\x81"
    "BYes or No ?:";

// Asks whether to skip a file that could not be read whole; true to go on.
bool SkipUnreadable(const std::string& name, FileOutcome outcome) {
  if (outcome == FileOutcome::kRead) return true;
  ConsolePrintf(outcome == FileOutcome::kNotRegularFile ? kNotRegularSkip : kCannotOpenSkip,
                name.c_str());
  int key = ConsoleReadChar();
  // Ctrl+C at the question stops the search as it does between files.
  return !Interrupted() && (key == 'Y' || key == 'y');
}

// The dots on the console are written out at least this often.
constexpr int kDotsShownAfterMs = 100;

// How the walk over the file list ended.
enum class SearchEnd { kAllFiles, kStopped, kInterrupted };

// Every file on this thread, in turn; the dots so far are shown whenever a
// file takes long.
SearchEnd ScanHere(FileListSource* list, const KeywordMatchers& matchers, const ScanSettings& scan,
                   ResultPage* page) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point shown = Clock::now();
  auto each_block = [&] {
    if (Clock::now() - shown < std::chrono::milliseconds(kDotsShownAfterMs)) return;
    ConsoleFlush();
    shown = Clock::now();
  };
  FileScanner scanner(matchers, scan, each_block, page->turned_utf8());
  auto put = [&](const std::string& line, TextEncoding form) { page->Put(line, 1, form); };
  ListedFile file;
  while (list->Next(&file)) {
    ConsolePutChar('.');
    FileOutcome outcome = scanner.Scan(file, put);
    if (Interrupted()) return SearchEnd::kInterrupted;
    if (!SkipUnreadable(file.name, outcome)) {
      return Interrupted() ? SearchEnd::kInterrupted : SearchEnd::kStopped;
    }
  }
  return SearchEnd::kAllFiles;
}

// Dots gathered before they go to the console in one write: a call for each
// of many thousand files would cost the writer more than the file.
class PendingDots {
 public:
  void Add() {
    if (++count_ == kAtOnce) Write();
  }
  void Write() {
    if (count_ > 0) ConsoleWrite(std::string(count_, '.'));
    count_ = 0;
  }

 private:
  static constexpr size_t kAtOnce = 256;
  size_t count_ = 0;
};

// The files are scanned on the workers; this thread writes each file's dot
// and lines in the order of the list as they come.
SearchEnd ScanOnPool(ScanPool* pool, ResultPage* page) {
  bool dot_shown = false;  // the oldest file's
  PendingDots dots;
  ScanPart part;
  while (true) {
    if (!dot_shown && pool->HeadListed()) {
      dots.Add();
      dot_shown = true;
    }
    ScanPool::Take took = pool->TakeNext(&part, kDotsShownAfterMs);
    if (took == ScanPool::Take::kEnd) {
      dots.Write();
      return SearchEnd::kAllFiles;
    }
    if (took == ScanPool::Take::kWaited) {
      dots.Write();
      ConsoleFlush();  // the dots so far show while this thread waits on
    } else {
      if (!dot_shown) dots.Add();
      dot_shown = !part.last;
      page->Put(part.lines, part.count, part.encoding);
    }
    if (Interrupted()) {
      dots.Write();
      pool->Stop();
      return SearchEnd::kInterrupted;
    }
    if (took == ScanPool::Take::kPart && part.last && part.outcome != FileOutcome::kRead) {
      dots.Write();
      if (!SkipUnreadable(part.name, part.outcome)) {
        pool->Stop();
        return Interrupted() ? SearchEnd::kInterrupted : SearchEnd::kStopped;
      }
    }
  }
}

}  // namespace

int SearchThreads(const FinderSettings& settings) {
  int threads = settings.threads;
  if (threads <= 0) threads = UsableCores();
  return threads <= 0 ? 1 : std::min(threads, kSearchThreadsMax);
}

SearchOutcome RunSearch(const FinderRequest& request, const FinderSettings& settings) {
  FileListSource list(request, settings);
  ResultPage page;
  KeywordMatchers matchers(request.key);
  ScanSettings scan{IsListingRun(request), request.pickup, settings.open_button,
                    settings.close_button};
  // One thread scans here, without workers to hand over to. The workers
  // start first, to scan a pattern's files while its folder is still read.
  int threads = SearchThreads(settings);
  ScanPool pool(&list, matchers, scan, page.turned_utf8());
  const bool on_pool = threads > 1 && pool.Start(threads) > 0;
  const bool listed = on_pool ? list.Start([&pool](std::string_view name, uint32_t read_index) {
    pool.ScanAhead(name, read_index);
  })
                              : list.Start();
  if (on_pool) {
    pool.ListStarted();
    // Before the page is created, so that no worker's copy of the file
    // table holds it open.
    pool.WaitForOwnFileTables();
  }
  if (!listed) return {SearchStatus::kNoFile, 0};

  if (!page.Create(request.result_path, request.key)) {
    page.Discard();
    return {SearchStatus::kSearchError, 0};
  }
  InterruptCatcher catcher;
  SearchEnd end = on_pool ? ScanOnPool(&pool, &page) : ScanHere(&list, matchers, scan, &page);
  if (end == SearchEnd::kInterrupted) {
    // A page cut short is no result: the previous one stays.
    page.Discard();
    return {SearchStatus::kInterrupted, 0};
  }
  const bool closed = page.Close();
  if (!closed || end == SearchEnd::kStopped) return {SearchStatus::kSearchError, 0};
  return {SearchStatus::kLines, page.lines()};
}

}  // namespace hx::keyword_finder
