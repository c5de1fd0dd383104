// The pages a walk over a hypertext has met, held compactly: each name
// once, and of each page read only what the walk needs (whether it opened,
// its title, its encoding and the pages its targets lead to), so that a
// hypertext of a hundred thousand pages takes a few megabytes.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace hx {

/// What a walk learnt of one page read: whether it opened, its first line
/// and the names its buttons lead to.
struct PageFacts {
  bool opened = false;
  bool has_line = false;
  /// The first line, its "\n" kept when it fits.
  std::string title;
  /// The encoding of the page, which the title is in.
  TextEncoding encoding = TextEncoding::kShiftJis;
  /// The names the page's buttons lead to, in page order.
  std::vector<std::string> targets;
};

class PageStore {
 public:
  /// A page of the store; equal names give equal ids.
  using PageId = uint32_t;

  /// The pages a page's targets lead to, in page order, read one after
  /// another; valid for the store's life.
  class Targets {
   public:
    Targets() = default;
    Targets(const char* at, uint32_t count, PageId first) : at_(at), left_(count), last_(first) {}
    /// The next target's page; false after the last.
    bool Next(PageId* page);

   private:
    const char* at_ = nullptr;
    uint32_t left_ = 0;
    PageId last_ = 0;  // each target is held as its distance from the one before
  };

  /// What was kept of a page read.
  struct Kept {
    bool opened = false;
    bool has_line = false;
    TextEncoding encoding = TextEncoding::kShiftJis;
    std::string_view title;  // the first line without its line end
    Targets targets;
  };

  PageStore();

  /// The page of this name, added unread when it is new.
  PageId Add(std::string_view name);
  /// The page of this name when it was added; false when it never was.
  bool Find(std::string_view name, PageId* page) const;
  /// The number of names added.
  size_t size() const { return names_; }
  std::string_view Name(PageId page) const;
  bool IsRead(PageId page) const;
  /// Keeps what the walk needs of the page's facts; its targets become pages.
  void Keep(PageId page, const PageFacts& facts);
  /// What Keep kept of a page read.
  Kept KeptOf(PageId page) const;
  /// A caller's own marks of a page read, kMarkBits of them, kept beside
  /// its facts: 0 until set, and kept when the page is kept again.
  static constexpr int kMarkBits = 5;
  uint8_t MarksOf(PageId page) const;
  void SetMarks(PageId page, uint8_t marks);

 private:
  // Room for `size` bytes that never moves; its reference is returned.
  uint32_t Allocate(size_t size, char** room);
  // The facts field of a page's name record.
  uint32_t FactsOf(PageId page) const;
  const char* At(uint32_t ref) const;
  char* At(uint32_t ref);
  void Grow();

  // Records in blocks that stay where they are, so that views into them hold
  // while the store grows; a record larger than a block has a block of its own.
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;  // bytes used of the last block
  // Chains of names by hash: each bucket holds the first name's id, each
  // name record the next one's (kNoPage ends a chain).
  std::vector<uint32_t> buckets_;
  size_t names_ = 0;
};

/// Pages first in, first out, held as the steps between their ids in chunks
/// freed as they are read: a byte or two a page waiting.
class PageQueue {
 public:
  void Push(PageStore::PageId page);
  /// The page pushed first of those left; false when none is.
  bool Pop(PageStore::PageId* page);
  bool empty() const { return left_ == 0; }

 private:
  std::deque<std::unique_ptr<char[]>> chunks_;
  size_t write_at_ = 0;  // in the last chunk
  size_t read_at_ = 0;   // in the first chunk
  size_t left_ = 0;
  PageStore::PageId pushed_ = 0;  // the last page pushed
  PageStore::PageId popped_ = 0;  // the last page popped
};

}  // namespace hx
