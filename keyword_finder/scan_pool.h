// The scan stage on several threads: the workers take the files from the
// file list a batch at a time and scan them into a ring of slots in list
// order, from which the page writer takes the results of the oldest file.
// The ring, a bound on the lines a file holds back and a bound on all the
// finished lines not yet taken keep memory small however many files and hits
// there are. While a pattern's folder is still being read, idle workers scan
// its files ahead in the folder's order; those lines wait, within a bound,
// for their file's turn.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "keyword_finder/file_list.h"
#include "keyword_finder/file_scan.h"

namespace hx::keyword_finder {

/// A part of the result lines of the oldest file not yet handed out.
struct ScanPart {
  std::string name;   // the file's name, but in a last part of a file that was read
  std::string lines;  // result lines, each ending in "\n"
  long count = 0;     // how many
  TextEncoding encoding = TextEncoding::kShiftJis;  // the page form of the lines
  bool last = false;                                // the file's last part: `outcome` holds
  FileOutcome outcome = FileOutcome::kRead;
};

class ScanPool {
 public:
  /// The workers read `list` (already started), one at a time, and make
  /// the lines in the form of a page that has turned UTF-8 once
  /// `*page_utf8` is set.
  ScanPool(FileListSource* list, const KeywordMatchers& matchers, const ScanSettings& settings,
           const std::atomic<bool>* page_utf8);
  ~ScanPool();
  ScanPool(const ScanPool&) = delete;
  ScanPool& operator=(const ScanPool&) = delete;

  /// Starts up to `threads` workers; returns how many run. They take files
  /// from the list once ListStarted is called.
  int Start(int threads);

  /// A pattern's file, as its folder is read while the list starts (on the
  /// thread that starts it; see FileListSource::EachRead): a worker scans it
  /// ahead of its turn when one is free and the lines scanned ahead are
  /// few; else it waits for its turn.
  void ScanAhead(std::string_view name, uint32_t read_index);
  /// The list has started (or failed to): the workers take the files from
  /// it in its order from now on.
  void ListStarted();
  /// Waits until every worker has a file table of its own, as each takes
  /// one once the list has started (or before it scans ahead): a file
  /// opened after this, like the result page, is held open by no worker.
  void WaitForOwnFileTables();

  /// Whether the oldest file not yet handed out whole is known: taken from
  /// the list, so that it exists.
  bool HeadListed() const;

  enum class Take { kPart, kWaited, kEnd };
  /// Hands out the next part of the oldest file's lines (kPart), waiting for
  /// it at most `wait_ms` milliseconds (kWaited when none came); kEnd once
  /// every listed file has been handed out whole.
  Take TakeNext(ScanPart* part, int wait_ms);
  /// Ends the work: files in work stop, no further one starts.
  void Stop();

 private:
  struct Slot;
  struct AheadBatch;
  // What a worker scanned of its batch and has not yet handed on.
  struct Batch {
    uint64_t unpublished = 0;  // the first file scanned and not handed on
    uint64_t current = 0;      // the file in work
    size_t unpublished_bytes = 0;
    // The buffer the file in work gathers its lines in: it stays with the
    // worker, so that a file's lines take one allocation of their size.
    std::string lines;
  };
  enum : uint64_t { kNobody = UINT64_MAX };

  Slot& SlotOf(uint64_t seq);
  void Work();
  // Scans batches of files ahead until the list has started.
  // `*leave` ends the scan of a file ahead early.
  void ScanBatchesAhead(FileScanner* scanner, std::atomic<bool>* leave);
  void UseOwnFileTableOnce();
  void ScanAheadBatch(FileScanner* scanner, AheadBatch* batch, std::atomic<bool>* leave);
  // Puts the batch being filled in the ring for the workers, or drops it.
  void QueueAheadBatch();
  // The oldest batch in the ring, or null.
  AheadBatch* TakeAheadBatch();
  // Moves the lines that file `slot.file` got ahead into the slot: true
  // when they are whole, false when it must be scanned.
  bool TakeScannedAhead(Slot* slot);
  // Drops one hold on `batch`, freeing it with the last.
  void ReleaseAhead(AheadBatch* batch);
  // Takes the next batch of files from the list into the ring: [*first, *end).
  // False when the list is done or the work stops.
  bool Claim(uint64_t* first, uint64_t* end);
  // Claim for a list of known length, without the list's lock.
  bool ClaimCounted(uint64_t* first, uint64_t* end);
  // Waits until the ring has room for a batch and the finished lines not
  // yet taken are few, or the work stops.
  void WaitToClaim();
  void ScanBatch(FileScanner* scanner, Batch* batch, uint64_t end);
  // Scans file `seq` of the batch in its turn.
  void ScanInTurn(FileScanner* scanner, Batch* batch, uint64_t seq);
  // Hands on the batch's files before `end`.
  void PublishUpTo(Batch* batch, uint64_t end);
  // Marks the scanned files [first, end) finished for the writer.
  void Publish(uint64_t first, uint64_t end);
  // Waits until the finished lines not yet taken are few again, or file
  // `seq` is the oldest; false when the work stops meanwhile.
  bool WaitForRoom(uint64_t seq);
  // Hands the lines gathered so far of file `seq` to the writer, once it is
  // the oldest; false when the work stops meanwhile.
  bool HandOnPart(uint64_t seq);
  // Moves the head up to the files the writer has taken and wakes the
  // workers that can go on.
  void MoveHead();
  void WakeWriterFor(uint64_t first, uint64_t end);
  // Wakes the worker waiting for file `seq` to be the oldest, if any.
  void WakeTurn(uint64_t seq);
  // Wakes the workers waiting for room in the ring or for held lines.
  void WakeForRoom();
  // Whether the ring has room for a batch and the finished lines not yet
  // taken are few enough for the waiting workers to go on.
  bool HasRoom() const;
  bool Stopping() const { return cancel_.load(std::memory_order_relaxed); }

  FileListSource* const list_;
  const KeywordMatchers& matchers_;
  const ScanSettings settings_;
  const std::atomic<bool>* const page_utf8_;
  std::vector<Slot> slots_;

  // The wake-ups skip the lock and the notification when nobody waits: each
  // side stores what it changed (a slot's `done`, head_, held_bytes_) or that
  // it waits (writer_waits_for_, room_waiters_, a slot's `worker_waits`), then
  // loads the other side's. That is sound only because these stores and
  // loads are sequentially consistent, the default order: with acquire and
  // release both sides could miss the other's store, and a worker would wait
  // for ever. Keep the default order on them. The few loads marked relaxed
  // read a value that only the loading thread moves, or the stop flag, which
  // is set under the mutex that every wait checks it under.
  std::mutex list_mutex_;  // the list and next_seq_, for the worker claiming files
  // The atomics that the workers and the writer move often lie on cache
  // lines of their own: a store to one does not make the others' loads miss.
  alignas(64) std::atomic<uint64_t> next_seq_{0};  // the list position of the next file claimed
  alignas(64) std::atomic<uint64_t> end_seq_{kNobody};  // the number of files, once the list ended
  // The list's length when it is known at its start (set before the
  // workers take files, read by them only after).
  uint64_t count_ = FileListSource::kCountUnknown;

  alignas(64) std::atomic<uint64_t> head_{0};  // the oldest file not yet handed out whole
  // What the writer has taken: the head moves up to it (a batch behind at
  // most, while the writer does not wait); the writer's alone.
  alignas(64) uint64_t taken_ = 0;
  // The writer's last sight of next_seq_: the files before it are listed.
  mutable uint64_t listed_seen_ = 0;
  alignas(64) std::atomic<size_t> held_bytes_{0};  // finished lines not yet taken
  alignas(64) std::atomic<uint64_t> writer_waits_for_{kNobody};
  alignas(64) std::atomic<int> room_waiters_{
      0};  // workers waiting for room in the ring or for held lines
  // By worker: the file on whose slot it waits, or kNobody.
  std::vector<std::atomic<uint64_t>> waiting_on_;
  std::atomic<size_t> started_workers_{0};  // numbers the workers

  std::mutex mutex_;                      // parts handed on, and every wait
  std::condition_variable writer_ready_;  // the file the writer waits for has lines or is done
  std::condition_variable room_ready_;    // room in the ring, for the workers claiming files
  std::atomic<bool> cancel_{false};

  // Scanning ahead: by batch number (read index / batch size), the batch
  // that holds lines, or null; and which of its files were read and gave no
  // line, once a batch that held none was freed. Added to by the thread
  // that starts the list; from then on the deque stays as it is.
  struct AheadEntry {
    std::atomic<AheadBatch*> batch{nullptr};
    std::atomic<uint16_t> clean{0};  // a bit for each file, by read index % batch size
  };
  std::deque<AheadEntry> ahead_batches_;
  // The batches no worker took yet: filled at the tail by the thread that
  // starts the list, taken at the head by the workers.
  std::vector<std::atomic<AheadBatch*>> ahead_ring_;
  std::atomic<uint64_t> ahead_head_{0};
  std::atomic<uint64_t> ahead_tail_{0};
  std::unique_ptr<AheadBatch> ahead_filling_;  // the batch the list fills (its thread only)
  std::atomic<size_t> ahead_bytes_{0};         // memory of the batches scanned ahead and not freed
  // The list has started; set under ahead_mutex_, under which a worker
  // frees a batch whose files' turns cannot have come yet.
  std::atomic<bool> listed_{false};
  std::mutex ahead_mutex_;
  std::condition_variable ahead_ready_;   // the list started, or stop
  size_t own_tables_ = 0;                 // workers with a file table of their own (ahead_mutex_)
  std::condition_variable tables_ready_;  // one more of them

  std::vector<std::thread> threads_;
};

}  // namespace hx::keyword_finder
