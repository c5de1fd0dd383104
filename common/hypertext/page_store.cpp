// Pages held as records in blocks. A page's id is the reference of its name
// record: the reference of its facts record (kUnread until it is read; the
// flag byte itself, tagged kInline, for a page of no title and no target), the
// next name of its hash chain, the name's length (a varint) and its bytes. A
// facts record: a flag byte, the title's length (a varint) and bytes, the
// target count (a varint), then each target as the distance of its page id
// from the one before (the first from the page's own), zigzag varints: pages
// found together lie close together, so most take a byte or two.
#include "page_store.h"

#include <cstring>
#include <functional>
#include <new>

namespace hx {
namespace {

constexpr uint32_t kUnread = 0xFFFFFFFF;
constexpr uint32_t kNoPage = 0xFFFFFFFF;
constexpr int kOffsetBits = 18;
constexpr size_t kBlockBytes = size_t{1} << kOffsetBits;
// Every reference stays below kNoPage.
// Every reference stays below kInline, which tags facts held in the name record.
constexpr size_t kBlocksMax = size_t{1} << (31 - kOffsetBits);
constexpr uint32_t kInline = 0x80000000;
constexpr size_t kFirstBuckets = 1024;
constexpr size_t kNamesPerBucketMax = 2;

constexpr uint8_t kOpened = 1;
constexpr uint8_t kHasLine = 2;
constexpr uint8_t kUtf8 = 4;
constexpr int kMarksShift = 3;
static_assert(kMarksShift + PageStore::kMarkBits == 8);

// Name record fields before the name's length.
constexpr size_t kFactsField = 0;
constexpr size_t kNextField = 4;
constexpr size_t kNameField = 8;

size_t VarintSize(uint64_t value) {
  size_t size = 1;
  for (; value >= 0x80; value >>= 7) ++size;
  return size;
}

char* PutVarint(char* at, uint64_t value) {
  for (; value >= 0x80; value >>= 7) *at++ = static_cast<char>(0x80 | (value & 0x7F));
  *at++ = static_cast<char>(value);
  return at;
}

const char* GetVarint(const char* at, uint64_t* value) {
  uint64_t result = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    result |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80) break;
  }
  *value = result;
  return at;
}

uint64_t Zigzag(PageStore::PageId from, PageStore::PageId to) {
  const int64_t step = static_cast<int64_t>(to) - static_cast<int64_t>(from);
  return step >= 0 ? static_cast<uint64_t>(step) * 2 : static_cast<uint64_t>(-step) * 2 - 1;
}

PageStore::PageId Unzigzag(PageStore::PageId from, uint64_t value) {
  const int64_t step =
      (value & 1) ? -static_cast<int64_t>((value + 1) / 2) : static_cast<int64_t>(value / 2);
  return static_cast<PageStore::PageId>(static_cast<int64_t>(from) + step);
}

uint32_t Get32(const char* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void Put32(char* at, uint32_t value) { std::memcpy(at, &value, sizeof value); }

size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

bool PageStore::Targets::Next(PageId* page) {
  if (left_ == 0) return false;
  uint64_t step;
  at_ = GetVarint(at_, &step);
  last_ = Unzigzag(last_, step);
  --left_;
  *page = last_;
  return true;
}

PageStore::PageStore() : buckets_(kFirstBuckets, kNoPage) {}

uint32_t PageStore::Allocate(size_t size, char** room) {
  if (blocks_.empty() || used_ + size > kBlockBytes) {
    if (blocks_.size() >= kBlocksMax) throw std::bad_alloc();
    blocks_.emplace_back(new char[std::max(size, kBlockBytes)]);
    used_ = 0;
  }
  const uint32_t ref = static_cast<uint32_t>(((blocks_.size() - 1) << kOffsetBits) | used_);
  *room = blocks_.back().get() + used_;
  // A record of a block of its own fills it.
  used_ = size > kBlockBytes ? kBlockBytes : used_ + size;
  return ref;
}

const char* PageStore::At(uint32_t ref) const {
  return blocks_[ref >> kOffsetBits].get() + (ref & (kBlockBytes - 1));
}

char* PageStore::At(uint32_t ref) {
  return blocks_[ref >> kOffsetBits].get() + (ref & (kBlockBytes - 1));
}

std::string_view PageStore::Name(PageId page) const {
  uint64_t length;
  const char* bytes = GetVarint(At(page) + kNameField, &length);
  return {bytes, static_cast<size_t>(length)};
}

bool PageStore::IsRead(PageId page) const { return Get32(At(page) + kFactsField) != kUnread; }

uint32_t PageStore::FactsOf(PageId page) const { return Get32(At(page) + kFactsField); }

void PageStore::Grow() {
  std::vector<uint32_t> buckets(buckets_.size() * 2, kNoPage);
  const size_t mask = buckets.size() - 1;
  for (uint32_t first : buckets_) {
    for (PageId page = first; page != kNoPage;) {
      char* record = At(page);
      const PageId next = Get32(record + kNextField);
      uint32_t& bucket = buckets[HashOf(Name(page)) & mask];
      Put32(record + kNextField, bucket);
      bucket = page;
      page = next;
    }
  }
  buckets_.swap(buckets);
}

bool PageStore::Find(std::string_view name, PageId* page) const {
  const uint32_t bucket = buckets_[HashOf(name) & (buckets_.size() - 1)];
  for (PageId at = bucket; at != kNoPage; at = Get32(At(at) + kNextField)) {
    if (Name(at) == name) {
      *page = at;
      return true;
    }
  }
  return false;
}

PageStore::PageId PageStore::Add(std::string_view name) {
  uint32_t* bucket = &buckets_[HashOf(name) & (buckets_.size() - 1)];
  for (PageId page = *bucket; page != kNoPage; page = Get32(At(page) + kNextField)) {
    if (Name(page) == name) return page;
  }
  if (names_ + 1 > buckets_.size() * kNamesPerBucketMax) {
    Grow();
    bucket = &buckets_[HashOf(name) & (buckets_.size() - 1)];
  }
  char* room;
  const PageId page = Allocate(kNameField + VarintSize(name.size()) + name.size(), &room);
  Put32(room + kFactsField, kUnread);
  Put32(room + kNextField, *bucket);
  char* bytes = PutVarint(room + kNameField, name.size());
  std::memcpy(bytes, name.data(), name.size());
  *bucket = page;
  ++names_;
  return page;
}

void PageStore::Keep(PageId page, const PageFacts& facts) {
  std::vector<PageId> targets;
  targets.reserve(facts.targets.size());
  for (const std::string& target : facts.targets) targets.push_back(Add(target));
  std::string_view title = facts.title;
  if (title.ends_with('\n')) title.remove_suffix(1);  // an entry ends at the line end anyway
  const uint8_t marks = IsRead(page) ? MarksOf(page) : 0;
  const uint8_t flags = (facts.opened ? kOpened : 0) | (facts.has_line ? kHasLine : 0) |
                        (facts.encoding == TextEncoding::kUtf8 ? kUtf8 : 0) |
                        (marks << kMarksShift);
  // Most pages a link walk meets have neither: the flags alone need no record.
  if (title.empty() && targets.empty()) {
    Put32(At(page) + kFactsField, kInline | flags);
    return;
  }
  size_t size = 1 + VarintSize(title.size()) + title.size() + VarintSize(targets.size());
  PageId last = page;
  for (PageId target : targets) {
    size += VarintSize(Zigzag(last, target));
    last = target;
  }
  char* room;
  const uint32_t ref = Allocate(size, &room);
  *room++ = static_cast<char>(flags);
  room = PutVarint(room, title.size());
  std::memcpy(room, title.data(), title.size());
  room = PutVarint(room + title.size(), targets.size());
  last = page;
  for (PageId target : targets) {
    room = PutVarint(room, Zigzag(last, target));
    last = target;
  }
  Put32(At(page) + kFactsField, ref);
}

uint8_t PageStore::MarksOf(PageId page) const {
  const uint32_t facts = FactsOf(page);
  const auto flags = static_cast<uint8_t>(facts & kInline ? facts : *At(facts));
  return flags >> kMarksShift;
}

void PageStore::SetMarks(PageId page, uint8_t marks) {
  const uint32_t facts = FactsOf(page);
  constexpr uint8_t kFlagsMask = (1 << kMarksShift) - 1;
  if (facts & kInline) {
    Put32(At(page) + kFactsField, (facts & ~uint32_t{0xFF}) | (facts & kFlagsMask) |
                                      static_cast<uint32_t>(marks << kMarksShift));
    return;
  }
  char* flags = At(facts);
  *flags = static_cast<char>((static_cast<uint8_t>(*flags) & kFlagsMask) | (marks << kMarksShift));
}

PageStore::Kept PageStore::KeptOf(PageId page) const {
  const uint32_t facts = FactsOf(page);
  Kept kept;
  const char* at = facts & kInline ? nullptr : At(facts);
  const auto flags = static_cast<uint8_t>(at == nullptr ? facts : *at++);
  kept.opened = (flags & kOpened) != 0;
  kept.has_line = (flags & kHasLine) != 0;
  kept.encoding = (flags & kUtf8) != 0 ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
  if (at == nullptr) return kept;
  uint64_t length;
  at = GetVarint(at, &length);
  kept.title = std::string_view(at, static_cast<size_t>(length));
  uint64_t count;
  at = GetVarint(at + length, &count);
  kept.targets = Targets(at, static_cast<uint32_t>(count), page);
  return kept;
}

// A step takes at most this many bytes; no step crosses a chunk's end.
constexpr size_t kStepBytesMax = 5;
constexpr size_t kQueueChunkBytes = 4096;

void PageQueue::Push(PageStore::PageId page) {
  if (chunks_.empty() || write_at_ + kStepBytesMax > kQueueChunkBytes) {
    chunks_.emplace_back(new char[kQueueChunkBytes]);
    write_at_ = 0;
  }
  char* at = chunks_.back().get() + write_at_;
  write_at_ = PutVarint(at, Zigzag(pushed_, page)) - chunks_.back().get();
  pushed_ = page;
  ++left_;
}

bool PageQueue::Pop(PageStore::PageId* page) {
  if (left_ == 0) return false;
  if (read_at_ + kStepBytesMax > kQueueChunkBytes) {
    chunks_.pop_front();
    read_at_ = 0;
  }
  const char* chunk = chunks_.front().get();
  uint64_t step;
  read_at_ = GetVarint(chunk + read_at_, &step) - chunk;
  popped_ = Unzigzag(popped_, step);
  *page = popped_;
  if (--left_ == 0) {
    // Empty: the next push starts afresh.
    chunks_.clear();
    write_at_ = read_at_ = 0;
  }
  return true;
}

}  // namespace hx
