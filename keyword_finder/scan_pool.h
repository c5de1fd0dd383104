// Files scanned on several threads, their results handed out in the order
// the files were given: a bounded window of files in work or finished, and a
// bound on the lines each holds back, so memory stays small however many
// files and hits there are.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "keyword_finder/file_scan.h"

namespace hx::keyword_finder {

/// A part of the result lines of the oldest file not yet handed out.
struct ScanPart {
  std::string name;   // the file's name
  std::string lines;  // result lines, each ending in "\n"
  long count = 0;     // how many
  TextEncoding encoding = TextEncoding::kShiftJis;  // the file's, which the lines are in
  bool last = false;   // the file's last part: `outcome` holds
  FileOutcome outcome = FileOutcome::kRead;
};

class ScanPool {
 public:
  ScanPool(const KeywordMatchers& matchers, const ScanSettings& settings);
  ~ScanPool();
  ScanPool(const ScanPool&) = delete;
  ScanPool& operator=(const ScanPool&) = delete;

  /// Starts up to `threads` workers; returns how many run.
  int Start(int threads);
  /// Whether the window takes another file.
  bool HasRoom() const;
  /// Whether the window is at most half full: time to give more files, so
  /// that the workers are woken once for many.
  bool WantsFiles() const;
  /// Whether every given file has been handed out whole.
  bool Empty() const;
  /// Adds a file; the workers see it after WakeWorkers().
  void Submit(ListedFile file);
  void WakeWorkers();
  /// Hands out the next part of the oldest file's lines, waiting for it at
  /// most `wait_ms` milliseconds (-1: as long as it takes); false when none
  /// came. Only when !Empty().
  bool TakeNext(ScanPart* part, int wait_ms);
  /// Ends the work: files in work stop, no further one starts.
  void Stop();

 private:
  struct Slot {
    ListedFile file;
    std::string pending;
    long count = 0;
    TextEncoding encoding = TextEncoding::kShiftJis;
    bool done = false;
    FileOutcome outcome = FileOutcome::kRead;
  };

  void Work();
  void Publish(Slot* slot, std::string* lines, long* count, bool done, FileOutcome outcome,
               TextEncoding encoding);

  const KeywordMatchers& matchers_;
  const ScanSettings settings_;
  size_t window_max_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable work_ready_;   // a file waits for a worker, or stop
  std::condition_variable head_ready_;   // the oldest file has lines or is done
  std::condition_variable room_ready_;   // held-back lines were handed out
  std::deque<Slot> window_;  // the oldest file first; references stay valid
  size_t next_untaken_ = 0;  // index in window_ of the next file for a worker
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::vector<std::thread> threads_;
};

}  // namespace hx::keyword_finder
