// Block-wise hit line search, in place in the read buffer.
#include "keyword_finder/hit_scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text.h"
#include "text_cluster.h"
#include "text_util.h"

namespace hx::keyword_finder {

namespace {

// The largest cut of `text` (which begins on a character boundary) at most
// `max_bytes` long that ends on a character boundary.
size_t CutPoint(TextEncoding encoding, std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  size_t cut = max_bytes;
  while (cut > 0 && !IsCharBoundary(encoding, text, cut)) --cut;
  return cut;
}

// The bytes of a character that a block end may cut off after a match.
constexpr size_t kCutCharMax = 3;

constexpr size_t kPageBytes = 4096;

size_t RoundUpToPage(size_t n) { return (n + kPageBytes - 1) / kPageBytes * kPageBytes; }

size_t FindLineFeed(std::string_view text, size_t from) {
  const void* lf = std::memchr(text.data() + from, '\n', text.size() - from);
  return lf == nullptr ? std::string_view::npos : static_cast<const char*>(lf) - text.data();
}

}  // namespace

HitScanner::HitScanner(const KeywordMatcher& matcher, bool every_hit_line, HitText wanted)
    : matcher_(&matcher),
      every_hit_line_(every_hit_line),
      wanted_(wanted),
      carry_max_(RoundUpToPage(std::max<size_t>(16 * 1024, 2 * (kHitTextMax + matcher.size())))),
      storage_(new char[carry_max_ + kBlockBytes + kPageBytes]),
      buf_(storage_.get() +
           (kPageBytes - reinterpret_cast<uintptr_t>(storage_.get()) % kPageBytes)) {
  Reset();
}

void HitScanner::Reset() {
  text_begin_ = carry_max_;
  scan_from_ = counted_to_ = line_start_ = 0;
  head_.clear();
  skip_line_ = done_ = begins_inside_cluster_ = false;
  line_index_ = 0;
}

void HitScanner::CountLineEndsUpTo(std::string_view text, size_t limit) {
  if (counted_to_ >= limit) return;
  // One counting pass and one search back for the last line end: far
  // cheaper than a search per line on text of short lines.
  const char* from = text.data() + counted_to_;
  size_t length = limit - counted_to_;
  size_t ends = CountLineFeeds(from, length);
  if (ends > 0) {
    const void* last = memrchr(from, '\n', length);
    line_start_ = static_cast<const char*>(last) - text.data() + 1;
    line_index_ += static_cast<long>(ends);
    head_.clear();
  }
  counted_to_ = limit;
}

void HitScanner::CarryFrom(std::string_view text, size_t from) {
  CountLineEndsUpTo(text, from);
  size_t length = text.size() - from;
  char* dest = buf_ + carry_max_ - length;
  std::memmove(dest, text.data() + from, length);
  text_begin_ = carry_max_ - length;
  scan_from_ = scan_from_ > from ? scan_from_ - from : 0;
  counted_to_ -= from;
  if (line_start_ != npos) line_start_ = line_start_ >= from ? line_start_ - from : npos;
}

bool HitScanner::NeedsTheNextBlock(std::string_view text, size_t match_end) const {
  return match_end == text.size() ||
         (matcher_->encoding() == TextEncoding::kUtf8 && Utf8SequenceCutByEnd(text, match_end));
}

bool HitScanner::Scan(size_t n, bool last, const HitSink& sink) {
  if (done_) return false;
  const std::string_view text(buf_ + text_begin_, carry_max_ - text_begin_ + n);
  const size_t size = text.size();
  size_t waiting = npos;  // start of a hit's text that waits for the rest of its line
  while (true) {
    if (skip_line_) {
      size_t lf = FindLineFeed(text, scan_from_);
      if (lf == npos) {
        scan_from_ = size;
        break;
      }
      skip_line_ = false;
      scan_from_ = lf + 1;
    }
    // No hit starts where the carried text begins inside a cluster.
    size_t match_length = 0;
    size_t match = matcher_->Find(
        text, begins_inside_cluster_ ? std::max<size_t>(scan_from_, 1) : scan_from_, &match_length);
    // A match that ends with the block, or where the character after it is
    // cut by the block end, is judged once the next block is there: the
    // character it ends with may go on, or a mark may join it.
    if (match != npos && !last && NeedsTheNextBlock(text, match + match_length)) {
      CountLineEndsUpTo(text, match);
      scan_from_ = match;
      break;
    }
    // Line ends count only for the hits after them: none follows the last.
    if (match != npos || !last) CountLineEndsUpTo(text, match == npos ? size : match);
    if (match == npos) {
      // Every start up to here has been judged for good.
      scan_from_ = std::max(scan_from_, size - std::min(size, matcher_->size() - 1));
      break;
    }
    size_t line_end = FindLineFeed(text, match);
    std::string_view hit;
    if (wanted_ == HitText::kWholeLine && line_start_ == npos) {
      hit = head_;
    } else if (wanted_ != HitText::kNone) {
      size_t from = wanted_ == HitText::kWholeLine ? line_start_ : match;
      size_t end = line_end == npos ? size : line_end;
      if (line_end == npos && !last && end - from < kHitTextMax) {
        waiting = from;
        scan_from_ = match;
        break;
      }
      hit = text.substr(from, end - from);
      if (hit.size() > kHitTextMax) {
        hit = hit.substr(0, CutPoint(matcher_->encoding(), hit, kHitTextMax));
      } else if (line_end != npos && hit.ends_with('\r')) {
        hit.remove_suffix(1);
      }
    }
    sink(HitLine{line_index_, hit});
    if (!every_hit_line_) {
      done_ = true;
      return false;
    }
    if (line_end == npos) {
      // Later occurrences in the same line are not looked for.
      skip_line_ = true;
      scan_from_ = size;
      break;
    }
    scan_from_ = line_end + 1;
  }
  if (last) {
    done_ = true;
    return false;
  }
  size_t keep;
  if (waiting != npos) {
    keep = waiting;
    begins_inside_cluster_ = false;
  } else if (skip_line_) {
    keep = size;
    begins_inside_cluster_ = false;
  } else if (wanted_ == HitText::kWholeLine && line_start_ != npos &&
             size - line_start_ <= carry_max_) {
    keep = line_start_;
    begins_inside_cluster_ = false;
  } else {
    // Only the bytes that may begin a keyword the next block completes or
    // confirms, from the start of their cluster: the carried text is taken to
    // begin one, so a modifier or the second half of a flag must not begin
    // it. A cluster too long to carry is cut at a character boundary.
    size_t tail = matcher_->size() + kCutCharMax;
    keep = CutPoint(matcher_->encoding(), text, size > tail ? size - tail : 0);
    size_t cluster =
        ClusterStartWithin(matcher_->encoding(), text, keep, carry_max_ - (size - keep));
    // Back at the start of a text that began inside a cluster: still inside.
    if (cluster == 0 && begins_inside_cluster_) cluster = npos;
    if (cluster != npos) keep = cluster;
    begins_inside_cluster_ = cluster == npos;
    if (wanted_ == HitText::kWholeLine && line_start_ != npos) {
      std::string_view line = text.substr(line_start_);
      head_.assign(line.substr(0, CutPoint(matcher_->encoding(), line, kHitTextMax)));
    }
    line_start_ = npos;
  }
  CarryFrom(text, keep);
  return true;
}

}  // namespace hx::keyword_finder
