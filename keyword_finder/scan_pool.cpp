// The worker threads and the window of files in list order.
#include "keyword_finder/scan_pool.h"

#include <chrono>
#include <system_error>

namespace hx::keyword_finder {
namespace {

// Lines a worker gathers before it hands them on.
constexpr size_t kBatchBytes = 8 * 1024;
// Lines a file that is not the oldest may hold back; then its worker waits.
constexpr size_t kHeldBackBytesMax = 32 * 1024;
// Files in the window per worker: enough that no worker waits for another
// file's slow start.
constexpr size_t kWindowPerWorker = 4;

}  // namespace

ScanPool::ScanPool(const KeywordMatchers& matchers, const ScanSettings& settings)
    : matchers_(matchers), settings_(settings) {}

ScanPool::~ScanPool() { Stop(); }

int ScanPool::Start(int threads) {
  for (int i = 0; i < threads; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
  window_max_ = kWindowPerWorker * threads_.size();
  return static_cast<int>(threads_.size());
}

bool ScanPool::HasRoom() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return window_.size() < window_max_;
}

bool ScanPool::Empty() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return window_.empty();
}

bool ScanPool::WantsFiles() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return window_.size() * 2 <= window_max_;
}

void ScanPool::Submit(ListedFile file) {
  std::lock_guard<std::mutex> lock(mutex_);
  window_.emplace_back();
  window_.back().file = std::move(file);
}

void ScanPool::WakeWorkers() { work_ready_.notify_all(); }

bool ScanPool::TakeNext(ScanPart* part, int wait_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  Slot& head = window_.front();
  auto ready = [&] { return head.done || !head.pending.empty(); };
  if (wait_ms < 0) {
    head_ready_.wait(lock, ready);
  } else if (!head_ready_.wait_for(lock, std::chrono::milliseconds(wait_ms), ready)) {
    return false;
  }
  part->name = head.file.name;
  part->lines.clear();
  part->lines.swap(head.pending);
  part->count = head.count;
  part->encoding = head.encoding;
  head.count = 0;
  part->last = head.done;
  part->outcome = head.outcome;
  if (head.done) {
    window_.pop_front();
    --next_untaken_;
  }
  lock.unlock();
  room_ready_.notify_all();
  return true;
}

void ScanPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  cancel_ = true;
  work_ready_.notify_all();
  room_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void ScanPool::Publish(Slot* slot, std::string* lines, long* count, bool done, FileOutcome outcome,
                       TextEncoding encoding) {
  std::unique_lock<std::mutex> lock(mutex_);
  slot->encoding = encoding;
  slot->pending += *lines;
  slot->count += *count;
  lines->clear();
  *count = 0;
  slot->done = done;
  slot->outcome = outcome;
  bool is_head = slot == &window_.front();
  if (is_head) head_ready_.notify_one();
  if (done) return;
  // A file behind others waits here once it holds back enough, so that the
  // held-back lines stay bounded; the oldest file never waits.
  room_ready_.wait(lock, [&] {
    return stopping_ || slot == &window_.front() || slot->pending.size() < kHeldBackBytesMax;
  });
}

void ScanPool::Work() {
  FileScanner scanner(matchers_, settings_);
  std::string lines;
  long count = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    work_ready_.wait(lock, [&] { return stopping_ || next_untaken_ < window_.size(); });
    if (stopping_) return;
    Slot* slot = &window_[next_untaken_++];
    lock.unlock();
    auto put = [&](const std::string& line) {
      lines += line;
      ++count;
      if (lines.size() >= kBatchBytes)
        Publish(slot, &lines, &count, false, FileOutcome::kRead, scanner.encoding());
    };
    FileOutcome outcome = scanner.Scan(slot->file, put, &cancel_);
    Publish(slot, &lines, &count, true, outcome, scanner.encoding());
    lock.lock();
  }
}

}  // namespace hx::keyword_finder
