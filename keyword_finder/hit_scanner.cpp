// Block-wise hit line search.
#include "keyword_finder/hit_scanner.h"

#include <algorithm>
#include <cstring>

namespace hx::keyword_finder {

namespace {

// Counts "\n" bytes in runs of 255, with an 8-bit sum per byte lane that the
// compiler turns into vector compares and adds.
size_t CountLineFeeds(const char* p, size_t n) {
  size_t total = 0;
  while (n > 0) {
    size_t run = n < 255 * 32 ? n : 255 * 32;
    unsigned char lanes[32] = {};
    size_t i = 0;
    for (; i + 32 <= run; i += 32)
      for (size_t k = 0; k < 32; ++k) lanes[k] += p[i + k] == '\n';
    for (unsigned char lane : lanes) total += lane;
    for (; i < run; ++i) total += p[i] == '\n';
    p += run;
    n -= run;
  }
  return total;
}

}  // namespace

void HitScanner::CountLineEndsUpTo(size_t limit) {
  if (counted_to_ >= limit) return;
  // One counting pass and one search back for the last line end: far
  // cheaper than a search per line on text of short lines.
  const char* from = buf_.data() + counted_to_;
  size_t length = limit - counted_to_;
  size_t ends = CountLineFeeds(from, length);
  if (ends > 0) {
    const void* last = memrchr(from, '\n', length);
    line_start_ = static_cast<const char*>(last) - buf_.data() + 1;
    line_index_ += ends;
  }
  counted_to_ = limit;
}

bool HitScanner::Feed(std::string_view block, bool last, const HitSink& sink) {
  if (done_) return false;
  buf_.append(block);
  constexpr size_t npos = std::string::npos;
  while (true) {
    size_t match = matcher_.Find(buf_, scan_from_);
    CountLineEndsUpTo(match == npos ? buf_.size() : match);
    if (match == npos) {
      // The last bytes may still begin a keyword that the next block completes.
      size_t keep = matcher_.size() - 1;
      if (buf_.size() > keep) scan_from_ = std::max(scan_from_, buf_.size() - keep);
      break;
    }
    size_t line_end = buf_.find('\n', match);
    if (line_end == npos && !last) {
      scan_from_ = match;  // wait for the rest of the line
      break;
    }
    std::string_view text(buf_.data() + line_start_,
                          (line_end == npos ? buf_.size() : line_end) - line_start_);
    if (line_end != npos && text.ends_with('\r')) text.remove_suffix(1);
    sink(HitLine{line_index_, text, match - line_start_});
    if (!every_hit_line_) {
      done_ = true;
      return false;
    }
    if (line_end == npos) break;
    // Later occurrences in the same line are not looked for.
    scan_from_ = line_end;
  }
  if (last) {
    done_ = true;
    return false;
  }
  // Drop what is no longer needed; only when that halves the buffer, so
  // that a long line is not moved again with every block.
  size_t drop = std::min(line_start_, scan_from_);
  if (drop > 0 && drop * 2 >= buf_.size()) {
    buf_.erase(0, drop);
    line_start_ -= drop;
    scan_from_ -= drop;
    counted_to_ -= drop;
  }
  return true;
}

}  // namespace hx::keyword_finder
