// The site's files written by one thread from a queue.
#include "web_export/site_writer.h"

#include <utility>

#include "web_export/site_folder.h"
#include "worker_threads.h"

namespace hx::web_export {

// Queues jobs for one worker, which makes each file's bytes and writes them outside the lock, so
// the caller can go on queueing. The mutex guards the queue, the byte count, the closing flag and
// the failures. With no worker, Write runs the job itself.
SiteWriter::SiteWriter(bool on_a_thread) {
  StartWorkerThreads(&threads_, on_a_thread ? 1 : 0, [this] { Work(); });
}

SiteWriter::~SiteWriter() { Finish(); }

void SiteWriter::Run(Job* job) {
  const bool written = SiteFolder::WriteFile(job->dos_path, job->make());
  job->make = nullptr;  // what it held goes now
  if (written) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  failures_.push_back(std::move(job->failure));
}

void SiteWriter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    // Closing alone does not end the loop: jobs still queued are written first.
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Run(&job);
    lock.lock();
    // Released only after the write, so the bound also counts the job in progress.
    bytes_held_ -= job.held_bytes;
    room_.notify_all();
  }
}

void SiteWriter::Write(std::string dos_path, std::function<std::string()> make, size_t held_bytes,
                       std::string site_path, size_t mark) {
  Job job{std::move(dos_path), std::move(make), held_bytes, {std::move(site_path), mark}};
  if (threads_.empty()) {
    Run(&job);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // A file larger than the bound goes alone.
  room_.wait(lock,
             [&] { return bytes_held_ == 0 || bytes_held_ + job.held_bytes <= kQueuedBytesMax; });
  // With 700 KB held, a 400 KB job has waited, since 1100 KB passes the 1024 KB bound.
  bytes_held_ += job.held_bytes;
  queue_.push_back(std::move(job));
  work_ready_.notify_one();
}

std::vector<SiteWriter::Failure> SiteWriter::Finish() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  // Leaves the list empty, so a second Finish, as from the destructor, returns nothing.
  return std::exchange(failures_, {});
}

}  // namespace hx::web_export
