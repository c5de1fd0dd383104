// The files of a site made and written on a thread of their own while the walk
// goes on: a new file costs the system more than reading a page, and a
// page's HTML can be made while the next pages are read.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hx::web_export {

class SiteWriter {
 public:
  /// A file that could not be written.
  struct Failure {
    std::string site_path;
    size_t mark = 0;  // as given to Write
  };

  /// Starts the writing thread when `on_a_thread`; without it (or when no
  /// thread starts) each file is written in Write.
  explicit SiteWriter(bool on_a_thread);
  SiteWriter(const SiteWriter&) = delete;
  SiteWriter& operator=(const SiteWriter&) = delete;
  /// Waits for the files queued (Finish).
  ~SiteWriter();

  /// Writes the bytes `make` gives as the file `dos_path` (its folder
  /// already made), now or on a worker; `site_path` and `mark` come back
  /// with a failure. `held_bytes`: what `make` holds. Waits while the files
  /// not yet written hold more than kQueuedBytesMax, so that memory stays
  /// bounded: that much and the file being made.
  void Write(std::string dos_path, std::function<std::string()> make, size_t held_bytes,
             std::string site_path, size_t mark);
  /// Waits until every file is written and stops the thread (later files
  /// are written in Write). The files that could not be written, in the
  /// order they were given.
  std::vector<Failure> Finish();

  static constexpr size_t kQueuedBytesMax = 1024 * 1024;

 private:
  struct Job {
    std::string dos_path;
    std::function<std::string()> make;
    size_t held_bytes = 0;
    Failure failure;
  };

  void Work();
  void Run(Job* job);

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable room_;
  std::deque<Job> queue_;
  size_t bytes_held_ = 0;  // of the files queued and being written
  bool closing_ = false;
  // One thread takes the files in turn, so they fail in the order given.
  std::vector<Failure> failures_;
  std::vector<std::thread> threads_;  // the one writing, when it runs
};

}  // namespace hx::web_export
