// The worker threads and the ring of files in list order.
#include "keyword_finder/scan_pool.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <utility>

#include "built_page.h"
#include "platform.h"
#include "worker_threads.h"

namespace hx::keyword_finder {
namespace {

// Files a worker takes from the list at once; their results are handed on
// together, so that the writer is woken about once per batch, not per file.
constexpr uint64_t kBatchFiles = 16;
static_assert(kBatchFiles <= 16, "a batch's clean files are bits of a uint16_t");
// Slots in the ring per worker: enough that no worker waits for another
// worker's slow file.
constexpr uint64_t kRingBatchesPerWorker = 4;
// Lines of the oldest file handed on while it is still being scanned.
constexpr size_t kPartBytes = 8 * 1024;
// Lines a file that is not the oldest may hold back; then its worker waits
// until it is. A batch hands on its finished files once they hold as much.
constexpr size_t kHeldBackBytesMax = 64 * 1024;
// Finished lines not yet taken by the writer above which no worker starts
// another file, unless it is the oldest.
constexpr size_t kHeldBytesMax = 768 * 1024;
// A worker's buffer for the lines of the file in work is kept up to this
// size; a file with more lines hands its buffer on whole.
constexpr size_t kKeptBufferBytes = 32 * 1024;

// The text of `*from`, leaving it without any buffer: the slots keep no
// memory once their lines are taken.
std::string TakeText(std::string* from) { return std::exchange(*from, std::string()); }

// The number of the worker on this thread, from 0 (see waiting_on_).
thread_local size_t t_worker = 0;

// Memory pools the threads share.
constexpr int kMemoryPools = 2;

// Scanning ahead: the memory of the batches scanned ahead (their lines and
// records) above which a file scanned ahead keeps no line (one with lines
// is left for its turn), as one whose lines pass kHeldBackBytesMax is;
// batches queued for the workers per worker, beyond which the files wait
// for their turn instead.
constexpr size_t kAheadBytesMax = 1024 * 1024;
constexpr size_t kAheadQueuedPerWorker = 4;
// A name of 8.3 characters with its NUL, and some to spare.
constexpr size_t kShortNameBytes = 16;
// How long an idle worker waits before it looks for a batch again.
constexpr std::chrono::microseconds kAheadLookAgain{200};

}  // namespace

// `done` and `worker_waits` take part in the wake-ups: sequentially
// consistent like the pool's own atomics (see there).
// What the writer reads of a finished file lies in the slot's first cache
// line, apart from the other slots': the writer takes many files a
// millisecond, each written by another core.
struct alignas(64) ScanPool::Slot {
  std::atomic<bool> done{false};
  // The file's worker waits until the file is the oldest or its part taken
  // (on `turn`, so that only it is woken).
  std::atomic<bool> worker_waits{false};
  // Written by the file's worker until `done`; then read by the writer.
  TextEncoding encoding = TextEncoding::kShiftJis;  // their page form
  FileOutcome outcome = FileOutcome::kRead;
  long count = 0;
  std::string lines;
  // Lines of the oldest file handed on before it is done (under mutex_).
  TextEncoding part_encoding = TextEncoding::kShiftJis;
  long part_count = 0;
  std::string part;
  ListedFile file;
  std::condition_variable turn;
};

// Files of a pattern scanned ahead, in the folder's order: the files whose
// read index lies in [first, first + kBatchFiles). Each file's state moves
// kWaiting -> kScanning -> kReady on the worker scanning ahead, and to kTaken
// when its turn comes; a file taken before it is ready is scanned again
// then. Its lines are read only once `finished` is set.
struct ScanPool::AheadBatch {
  enum State : uint8_t { kAbsent, kWaiting, kScanning, kReady, kTaken };
  uint32_t first = 0;
  // The names of the files to scan (see FileListSource::EachRead) in the
  // folder's order, each ended by a NUL; freed once scanned.
  std::string names;
  std::atomic<uint8_t> states[kBatchFiles] = {};
  // Of each ready file: where its lines lie in `lines`, their count and form.
  uint32_t line_starts[kBatchFiles] = {};
  uint32_t line_ends[kBatchFiles] = {};
  uint32_t counts[kBatchFiles] = {};
  // A TextEncoding and a FileOutcome each, kept in a byte.
  uint8_t encodings[kBatchFiles] = {};
  uint8_t outcomes[kBatchFiles] = {};
  std::string lines;
  size_t held = 0;  // the memory it counts for in ahead_bytes_, once finished
  std::atomic<bool> finished{false};
  AheadEntry* entry = nullptr;  // the batch's in ahead_batches_
  // One hold for each file whose turn has not come, one for the worker
  // scanning the batch (or the ring holding it).
  std::atomic<int> holds{1};
};

ScanPool::ScanPool(FileListSource* list, const KeywordMatchers& matchers,
                   const ScanSettings& settings, const std::atomic<bool>* page_utf8)
    : list_(list), matchers_(matchers), settings_(settings), page_utf8_(page_utf8) {}

ScanPool::~ScanPool() {
  Stop();
  for (AheadEntry& entry : ahead_batches_) delete entry.batch.load();
  // A batch the list was still filling was never shared.
}

ScanPool::Slot& ScanPool::SlotOf(uint64_t seq) {
  // Only the files from the oldest one not handed out whole on have slots,
  // as many as the ring holds: a file outside would share its slot.
  [[maybe_unused]] const uint64_t head = head_.load();
  assert(seq >= head && seq - head < slots_.size());
  return slots_[seq % slots_.size()];
}

int ScanPool::Start(int threads) {
  // The lines a worker gathers are freed by the writer: with a pool per
  // thread each pool would keep its own peak.
  ShareMemoryPools(kMemoryPools);
  slots_ = std::vector<Slot>(static_cast<size_t>(threads) * kBatchFiles * kRingBatchesPerWorker);
  waiting_on_ = std::vector<std::atomic<uint64_t>>(static_cast<size_t>(threads));
  for (std::atomic<uint64_t>& waiting : waiting_on_) waiting.store(kNobody);
  ahead_ring_ =
      std::vector<std::atomic<AheadBatch*>>(static_cast<size_t>(threads) * kAheadQueuedPerWorker);
  return StartWorkerThreads(&threads_, threads, [this] { Work(); });
}

void ScanPool::ScanAhead(std::string_view name, uint32_t read_index) {
  const uint32_t first = read_index / kBatchFiles * kBatchFiles;
  if (ahead_filling_ && ahead_filling_->first != first) QueueAheadBatch();
  if (!ahead_filling_) {
    ahead_filling_ = std::make_unique<AheadBatch>();
    ahead_filling_->first = first;
    // Room for a batch of short names at once: growing the string name by
    // name would allocate again and again in the memory pools that the
    // workers share with this thread, which reads the folder for them all.
    ahead_filling_->names.reserve(kBatchFiles * kShortNameBytes);
  }
  AheadBatch& batch = *ahead_filling_;
  batch.names.append(name);
  batch.names.push_back('\0');
  // No other thread sees the batch before it is queued: plain stores, not
  // read-modify-writes.
  batch.states[read_index - first].store(AheadBatch::kWaiting, std::memory_order_relaxed);
  batch.holds.store(batch.holds.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void ScanPool::QueueAheadBatch() {
  std::unique_ptr<AheadBatch> batch = std::move(ahead_filling_);
  const size_t number = batch->first / kBatchFiles;
  while (ahead_batches_.size() <= number) ahead_batches_.emplace_back();
  // A full ring means busy workers: these files wait for their turn. The
  // thread reading the folder neither waits nor wakes anybody: an idle
  // worker looks at the ring again soon.
  const uint64_t tail = ahead_tail_.load(std::memory_order_relaxed);  // moved by this thread only
  if (tail - ahead_head_.load() >= ahead_ring_.size() || Stopping()) {
    return;
  }
  batch->entry = &ahead_batches_[number];
  batch->entry->batch.store(batch.get());
  ahead_ring_[tail % ahead_ring_.size()].store(batch.release());
  ahead_tail_.store(tail + 1);
}

ScanPool::AheadBatch* ScanPool::TakeAheadBatch() {
  uint64_t head = ahead_head_.load();
  while (head != ahead_tail_.load()) {
    // Read before the head moves on: once it has, the slot may be filled again.
    AheadBatch* batch = ahead_ring_[head % ahead_ring_.size()].load();
    if (ahead_head_.compare_exchange_weak(head, head + 1)) return batch;
  }
  return nullptr;
}

void ScanPool::ListStarted() {
  if (ahead_filling_) QueueAheadBatch();
  // A list whose length is known is claimed without its lock, and its end
  // is known before any file is.
  count_ = list_->Count();
  if (count_ != FileListSource::kCountUnknown) end_seq_.store(count_);
  {
    std::lock_guard<std::mutex> lock(ahead_mutex_);
    listed_.store(true);
  }
  ahead_ready_.notify_all();
  // The files of the batches no worker took are scanned in turn; only the
  // ring's hold goes.
  while (AheadBatch* batch = TakeAheadBatch()) ReleaseAhead(batch);
}

void ScanPool::ReleaseAhead(AheadBatch* batch) {
  if (batch->holds.fetch_sub(1) != 1) return;
  ahead_bytes_.fetch_sub(batch->held);
  batch->entry->batch.store(nullptr);
  delete batch;
}

void ScanPool::ScanBatchesAhead(FileScanner* scanner, std::atomic<bool>* leave) {
  while (!Stopping() && !listed_.load()) {
    if (AheadBatch* batch = TakeAheadBatch()) {
      UseOwnFileTableOnce();
      ScanAheadBatch(scanner, batch, leave);
      continue;
    }
    std::unique_lock<std::mutex> lock(ahead_mutex_);
    ahead_ready_.wait_for(lock, kAheadLookAgain, [&] { return Stopping() || listed_.load(); });
  }
}

void ScanPool::ScanAheadBatch(FileScanner* scanner, AheadBatch* batch, std::atomic<bool>* leave) {
  std::string lines;
  TextEncoding encoding = TextEncoding::kShiftJis;
  long count = 0;
  // Past the bound on the memory scanned ahead, a file is only found clean
  // or not: its first line ends its scan, and it is scanned in its turn.
  bool keep_lines = true;
  auto put = [&](const std::string& line, TextEncoding form) {
    if (!keep_lines) {
      leave->store(true, std::memory_order_relaxed);
      return;
    }
    AppendPageForm(&lines, &encoding, line, form);
    ++count;
    if (lines.size() > kHeldBackBytesMax) leave->store(true, std::memory_order_relaxed);
  };
  ListedFile file;
  size_t name_at = 0;
  for (size_t at = 0; at < kBatchFiles && name_at < batch->names.size(); ++at) {
    if (batch->states[at].load() == AheadBatch::kAbsent) continue;
    const std::string_view name(batch->names.data() + name_at);
    name_at += name.size() + 1;
    // Once the list has started, the files go in turn.
    if (Stopping() || listed_.load()) break;
    keep_lines = ahead_bytes_.load() + sizeof(AheadBatch) + batch->lines.size() <= kAheadBytesMax;
    if (!list_->FileOf(name, batch->first + static_cast<uint32_t>(at), &file)) {
      // Never listed: no turn of its own comes.
      batch->states[at].store(AheadBatch::kAbsent);
      batch->holds.fetch_sub(1);
      continue;
    }
    uint8_t waiting = AheadBatch::kWaiting;
    if (!batch->states[at].compare_exchange_strong(waiting, AheadBatch::kScanning)) continue;
    lines.clear();
    count = 0;
    leave->store(false, std::memory_order_relaxed);
    const FileOutcome outcome = scanner->Scan(file, put, leave);
    uint8_t scanning = AheadBatch::kScanning;
    if (leave->load(std::memory_order_relaxed) || Stopping()) {
      batch->states[at].compare_exchange_strong(scanning, AheadBatch::kWaiting);
      continue;
    }
    batch->line_starts[at] = static_cast<uint32_t>(batch->lines.size());
    batch->lines += lines;
    batch->line_ends[at] = static_cast<uint32_t>(batch->lines.size());
    batch->counts[at] = static_cast<uint32_t>(count);
    batch->encodings[at] = static_cast<uint8_t>(encoding);
    batch->outcomes[at] = static_cast<uint8_t>(outcome);
    batch->states[at].compare_exchange_strong(scanning, AheadBatch::kReady);
  }
  batch->names = std::string();
  {
    std::lock_guard<std::mutex> lock(ahead_mutex_);
    // Before the list has started no file's turn can come: a batch that
    // holds no line keeps only which of its files were read and gave none;
    // the others are scanned in their turn.
    if (!listed_.load() && batch->lines.empty()) {
      uint16_t clean = 0;
      for (size_t at = 0; at < kBatchFiles; ++at) {
        if (batch->states[at].load() == AheadBatch::kReady &&
            batch->outcomes[at] == static_cast<uint8_t>(FileOutcome::kRead))
          clean |= static_cast<uint16_t>(1u << at);
      }
      batch->entry->clean.store(clean);
      batch->entry->batch.store(nullptr);
      delete batch;
      return;
    }
    batch->lines.shrink_to_fit();
    batch->held = sizeof(AheadBatch) + batch->lines.capacity();
    ahead_bytes_.fetch_add(batch->held);
    batch->finished.store(true);
  }
  ReleaseAhead(batch);
}

bool ScanPool::TakeScannedAhead(Slot* slot) {
  const uint32_t read_index = slot->file.read_index;
  const size_t number = read_index / kBatchFiles;
  if (read_index == ListedFile::kNotRead || number >= ahead_batches_.size()) return false;
  AheadEntry& entry = ahead_batches_[number];
  const size_t at = read_index % kBatchFiles;
  if ((entry.clean.load() >> at) & 1) {
    slot->lines.clear();
    slot->count = 0;
    slot->outcome = FileOutcome::kRead;
    return true;
  }
  AheadBatch* batch = entry.batch.load();
  if (batch == nullptr) return false;
  const bool ready = batch->states[at].exchange(AheadBatch::kTaken) == AheadBatch::kReady &&
                     batch->finished.load();
  if (ready) {
    const uint32_t begin = batch->line_starts[at];
    slot->lines.assign(batch->lines, begin, batch->line_ends[at] - begin);
    slot->count = batch->counts[at];
    slot->encoding = static_cast<TextEncoding>(batch->encodings[at]);
    slot->outcome = static_cast<FileOutcome>(batch->outcomes[at]);
  }
  ReleaseAhead(batch);
  return ready;
}

void ScanPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cancel_ = true;
  }
  writer_ready_.notify_all();
  room_ready_.notify_all();
  for (Slot& slot : slots_) slot.turn.notify_all();
  {
    std::lock_guard<std::mutex> lock(ahead_mutex_);
  }  // each waiter is in its wait, or sees the stop
  ahead_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void ScanPool::WakeWriterFor(uint64_t first, uint64_t end) {
  uint64_t waited = writer_waits_for_.load();
  if (waited < first || waited >= end) return;
  { std::lock_guard<std::mutex> lock(mutex_); }  // the writer is in its wait, or sees the change
  writer_ready_.notify_one();
}

void ScanPool::WakeTurn(uint64_t seq) {
  { std::lock_guard<std::mutex> lock(mutex_); }  // the waiter is in its wait, or sees the change
  SlotOf(seq).turn.notify_one();
}

void ScanPool::WakeForRoom() {
  { std::lock_guard<std::mutex> lock(mutex_); }  // each waiter is in its wait, or sees the change
  room_ready_.notify_all();
  // The files held back wait on their own slots, which each worker notes:
  // a walk over the workers, not over the ring. A place noted a moment ago
  // may be left already; its slot's waiter, if any, wakes and waits again.
  for (std::atomic<uint64_t>& waiting : waiting_on_) {
    const uint64_t seq = waiting.load();
    if (seq != kNobody) slots_[seq % slots_.size()].turn.notify_one();
  }
}

bool ScanPool::HasRoom() const {
  return held_bytes_.load() <= kHeldBytesMax / 2 &&
         head_.load() + slots_.size() >= next_seq_.load() + kBatchFiles;
}

ScanPool::Take ScanPool::TakeNext(ScanPart* part, int wait_ms) {
  const uint64_t seq = taken_;
  Slot& slot = SlotOf(seq);
  auto at_end = [&] { return end_seq_.load() == seq; };
  if (!slot.done.load() && !at_end()) {
    // The workers waiting for the head must see it where it is before
    // this thread waits for them.
    if (head_.load(std::memory_order_relaxed) != taken_) MoveHead();
    std::unique_lock<std::mutex> lock(mutex_);
    writer_waits_for_.store(seq);
    bool came = writer_ready_.wait_for(lock, std::chrono::milliseconds(wait_ms), [&] {
      return slot.done.load() || at_end() || !slot.part.empty();
    });
    writer_waits_for_.store(kNobody);
    if (!came) return Take::kWaited;
    if (!slot.done.load() && !at_end()) {
      part->name = slot.file.name;
      part->lines = TakeText(&slot.part);
      part->count = slot.part_count;
      slot.part_count = 0;
      part->encoding = slot.part_encoding;
      part->last = false;
      if (slot.worker_waits.load()) slot.turn.notify_one();  // its part was taken
      return Take::kPart;
    }
  }
  if (at_end()) return Take::kEnd;
  // Done: no worker touches the slot until the head moves past it.
  // The name only goes with a file that could not be read, for its
  // question; the slot keeps a buffer for a later name.
  if (slot.outcome != FileOutcome::kRead) part->name.swap(slot.file.name);
  part->encoding = slot.part_encoding;
  if (slot.lines.empty() && slot.part.empty()) {
    part->lines.clear();  // most files: no line, nothing to move
  } else if (slot.part.empty()) {
    // A file handed on whole: its lines move, uncopied.
    held_bytes_.fetch_sub(slot.lines.size());
    part->lines = TakeText(&slot.lines);
    part->encoding = slot.encoding;
  } else {
    held_bytes_.fetch_sub(slot.lines.size());
    part->lines = TakeText(&slot.part);
    AppendPageForm(&part->lines, &part->encoding, TakeText(&slot.lines), slot.encoding);
  }
  part->count = slot.part_count + slot.count;
  part->last = true;
  part->outcome = slot.outcome;
  slot.count = slot.part_count = 0;
  // Reset before the head moves past it, whose store the slot's next
  // worker sees first.
  slot.done.store(false, std::memory_order_relaxed);
  taken_ = seq + 1;
  // Each move of the head is a store that every worker's core must see:
  // it moves once a batch of files was taken, or before this thread waits.
  if (taken_ % kBatchFiles == 0) MoveHead();
  return Take::kPart;
}

void ScanPool::MoveHead() {
  head_.store(taken_);
  // Waiting workers are woken when they can go on: the next file's worker,
  // or those waiting for room once there is plenty again.
  if (room_waiters_.load() > 0 && HasRoom()) {
    WakeForRoom();
  } else if (SlotOf(taken_).worker_waits.load()) {
    WakeTurn(taken_);
  }
}

bool ScanPool::Claim(uint64_t* first, uint64_t* end) {
  if (count_ != FileListSource::kCountUnknown) return ClaimCounted(first, end);
  std::lock_guard<std::mutex> list_lock(list_mutex_);
  if (end_seq_.load() != kNobody) return false;
  uint64_t seq = next_seq_.load(std::memory_order_relaxed);  // moved on under list_lock only
  if (head_.load() + slots_.size() == seq || held_bytes_.load() > kHeldBytesMax) WaitToClaim();
  if (Stopping()) return false;
  *first = seq;
  const uint64_t last = std::min(seq + kBatchFiles, head_.load() + slots_.size());
  for (; seq < last; ++seq) {
    if (!list_->Next(&SlotOf(seq).file)) {
      end_seq_.store(seq);
      WakeWriterFor(seq, seq + 1);
      break;
    }
  }
  next_seq_.store(seq);
  *end = seq;
  return *end > *first;
}

void ScanPool::WaitToClaim() {
  std::unique_lock<std::mutex> lock(mutex_);
  room_waiters_.fetch_add(1);
  room_ready_.wait(lock, [&] { return Stopping() || HasRoom(); });
  room_waiters_.fetch_sub(1);
}

bool ScanPool::ClaimCounted(uint64_t* first, uint64_t* end) {
  uint64_t seq = next_seq_.load();
  uint64_t last;
  while (true) {
    if (seq >= count_ || Stopping()) return false;
    last = std::min({seq + kBatchFiles, count_, head_.load() + slots_.size()});
    if (last > seq && held_bytes_.load() <= kHeldBytesMax) {
      if (next_seq_.compare_exchange_weak(seq, last)) break;
      continue;
    }
    // One claimer at a time waits for room; the others wait for it on the
    // list's lock, so that room for one batch wakes one worker, not all.
    std::lock_guard<std::mutex> list_lock(list_mutex_);
    WaitToClaim();
    seq = next_seq_.load();
  }
  for (uint64_t at = seq; at < last; ++at) list_->FileAt(at, &SlotOf(at).file);
  *first = seq;
  *end = last;
  return true;
}

void ScanPool::Publish(uint64_t first, uint64_t end) {
  size_t bytes = 0;
  for (uint64_t seq = first; seq < end; ++seq) bytes += SlotOf(seq).lines.size();
  held_bytes_.fetch_add(bytes);
  for (uint64_t seq = first; seq < end; ++seq) SlotOf(seq).done.store(true);
  WakeWriterFor(first, end);
}

bool ScanPool::WaitForRoom(uint64_t seq) {
  Slot& slot = SlotOf(seq);
  std::unique_lock<std::mutex> lock(mutex_);
  room_waiters_.fetch_add(1);
  waiting_on_[t_worker].store(seq);
  slot.worker_waits.store(true);
  slot.turn.wait(lock, [&] {
    return Stopping() || head_.load() == seq || held_bytes_.load() <= kHeldBytesMax / 2;
  });
  slot.worker_waits.store(false);
  waiting_on_[t_worker].store(kNobody);
  room_waiters_.fetch_sub(1);
  return !Stopping();
}

bool ScanPool::HandOnPart(uint64_t seq) {
  Slot& slot = SlotOf(seq);
  std::unique_lock<std::mutex> lock(mutex_);
  auto may_hand_on = [&] { return head_.load() == seq && slot.part.size() < kHeldBackBytesMax; };
  if (!may_hand_on()) {
    waiting_on_[t_worker].store(seq);
    slot.worker_waits.store(true);
    slot.turn.wait(lock, [&] { return Stopping() || may_hand_on(); });
    slot.worker_waits.store(false);
    waiting_on_[t_worker].store(kNobody);
    if (Stopping()) return false;
  }
  AppendPageForm(&slot.part, &slot.part_encoding, slot.lines, slot.encoding);
  slot.part_count += slot.count;
  slot.lines.clear();
  slot.count = 0;
  if (writer_waits_for_.load() == seq) writer_ready_.notify_one();
  return true;
}

void ScanPool::PublishUpTo(Batch* batch, uint64_t end) {
  Publish(batch->unpublished, end);
  batch->unpublished = end;
  batch->unpublished_bytes = 0;
}

void ScanPool::ScanBatch(FileScanner* scanner, Batch* batch, uint64_t end) {
  for (; batch->current < end; ++batch->current) {
    const uint64_t seq = batch->current;
    if (held_bytes_.load() + batch->unpublished_bytes > kHeldBytesMax && head_.load() != seq) {
      // Enough finished lines wait for the writer: hand on this batch's and
      // wait until the writer took some.
      PublishUpTo(batch, seq);
      if (!WaitForRoom(seq)) return;
    }
    Slot& slot = SlotOf(seq);
    if (!TakeScannedAhead(&slot)) ScanInTurn(scanner, batch, seq);
    if (Stopping()) return;
    batch->unpublished_bytes += slot.lines.size();
    // The writer waiting for this very file gets it now, not with the batch.
    if (batch->unpublished_bytes >= kHeldBackBytesMax || writer_waits_for_.load() == seq) {
      PublishUpTo(batch, seq + 1);
    }
  }
  PublishUpTo(batch, end);
}

void ScanPool::ScanInTurn(FileScanner* scanner, Batch* batch, uint64_t seq) {
  Slot& slot = SlotOf(seq);
  auto put = [&](const std::string& line, TextEncoding form) {
    AppendPageForm(&slot.lines, &slot.encoding, line, form);
    ++slot.count;
    if (slot.lines.size() < kPartBytes) return;
    if (head_.load() != seq) {
      if (slot.lines.size() < kHeldBackBytesMax) return;
      // Held back enough: what is finished goes on, then this file waits
      // until it is the oldest.
      PublishUpTo(batch, seq);
    }
    HandOnPart(seq);  // false only when stopping: the scan ends then
  };
  // The lines grow in the worker's buffer, which keeps its memory from file
  // to file: growing a new one for each file would allocate it again and
  // again in the memory pools that every thread shares.
  slot.lines.swap(batch->lines);
  slot.outcome = scanner->Scan(slot.file, put, &cancel_);
  if (slot.lines.capacity() <= kKeptBufferBytes) {
    std::string exact(slot.lines);
    slot.lines.swap(batch->lines);
    batch->lines.clear();
    slot.lines.swap(exact);
  }
}

// Every file the list reads from was opened when it started (a pattern's
// folder before its first name is handed out), and each file scanned is
// opened and closed by the worker that scans it: with a table of its own,
// the opens and closes of many workers no longer wait for one another.
void ScanPool::UseOwnFileTableOnce() {
  thread_local bool own_table = false;
  if (own_table) return;
  UseOwnFileTable();
  own_table = true;
  {
    std::lock_guard<std::mutex> lock(ahead_mutex_);
    ++own_tables_;
  }
  tables_ready_.notify_one();
}

void ScanPool::WaitForOwnFileTables() {
  std::unique_lock<std::mutex> lock(ahead_mutex_);
  tables_ready_.wait(lock, [&] { return own_tables_ == threads_.size(); });
}

void ScanPool::Work() {
  t_worker = started_workers_.fetch_add(1);
  Batch batch;
  std::atomic<bool> leave_ahead{false};  // ends a scan ahead early
  // While a file is read, the finished files before it go on as soon as the
  // writer waits for one of them: a long file delays only its own lines.
  FileScanner scanner(
      matchers_, settings_,
      [&] {
        if (Stopping()) leave_ahead.store(true, std::memory_order_relaxed);
        uint64_t waited = writer_waits_for_.load();
        if (waited >= batch.unpublished && waited < batch.current)
          PublishUpTo(&batch, batch.current);
      },
      page_utf8_);
  ScanBatchesAhead(&scanner, &leave_ahead);
  UseOwnFileTableOnce();
  uint64_t first = 0, end = 0;
  while (Claim(&first, &end)) {
    batch.unpublished = batch.current = first;
    batch.unpublished_bytes = 0;
    ScanBatch(&scanner, &batch, end);
  }
}

bool ScanPool::HeadListed() const {
  // The workers move next_seq_ all the time: the writer loads it only when
  // its last sight of it does not answer.
  if (taken_ < listed_seen_) return true;
  listed_seen_ = next_seq_.load();
  return taken_ < listed_seen_;
}

}  // namespace hx::keyword_finder
