// Greedy line breaking of a paragraph by the Japanese line-breaking classes,
// fed a piece at a time and written out a line at a time.
#include "reformatter/jlreq_layout.h"

#include <algorithm>

#include "reformatter/paragraph.h"
#include "text_cluster.h"

namespace hx::reformatter {

JlreqLayout::JlreqLayout(int width, int tab_size, bool hang, TextEncoding encoding,
                         std::string* out, std::string_view line_end)
    : width_(width),
      tab_size_(tab_size),
      hang_(hang),
      encoding_(encoding),
      classes_(encoding),
      out_(out),
      line_end_(line_end) {}

void JlreqLayout::Take(std::string_view piece, bool starts_line) {
  if (starts_line) {
    if (piece.empty()) {
      // The empty line ends the paragraph's last line and stands for itself.
      EndParagraph();
      out_->append(line_end_);
      if (line_open_) out_->append(line_end_);
      line_open_ = false;
      return;
    }
    if (BeginsParagraph(encoding_, piece)) {
      EndParagraph();
      if (line_open_) out_->append(line_end_);
      line_open_ = false;
    }
  }
  text_.append(piece);
  if (text_.size() >= retry_size_) Flush(false);
}

void JlreqLayout::Finish(bool end_last_line) {
  EndParagraph();
  if (end_last_line && line_open_) out_->append(line_end_);
  line_open_ = false;
}

void JlreqLayout::EndParagraph() {
  Flush(true);
  text_.clear();
  StartLineAt(0);
}

void JlreqLayout::StartLineAt(size_t pos) {
  line_start_ = scan_ = retry_size_ = pos;
  column_ = 0;
  last_break_ = std::string::npos;
  previous_ = {};
}

void JlreqLayout::Flush(bool paragraph_complete) {
  for (;;) {
    size_t end = 0;
    const Step step = FindBreak(paragraph_complete, &end);
    if (step == Step::kNeedMore) {
      retry_size_ = text_.size() + (text_.size() - scan_);
      break;
    }
    if (step == Step::kFits) {
      if (line_start_ < text_.size()) {
        WriteLine(text_.size());
        line_open_ = true;
      }
      StartLineAt(text_.size());
      break;
    }
    WriteLine(end);
    out_->append(line_end_);
    line_open_ = false;
    StartLineAt(end);
  }
  // Written text goes once it is most of the buffer, so that each byte is
  // moved a few times at most.
  if (line_start_ > 0 && line_start_ * 2 >= text_.size()) {
    text_.erase(0, line_start_);
    scan_ -= line_start_;
    retry_size_ -= std::min(retry_size_, line_start_);
    if (last_break_ != std::string::npos) last_break_ -= line_start_;
    line_start_ = 0;
  }
}

int JlreqLayout::TabWidth(long column) const {
  return tab_size_ - static_cast<int>(column % tab_size_);
}

// The end of the line that begins at line_start_, resuming the search where
// the text ran out last time. Without the whole paragraph, a cluster that
// ends the text so far is not judged: more text may join it or decide the
// break after it.
JlreqLayout::Step JlreqLayout::FindBreak(bool paragraph_complete, size_t* end) {
  const std::string_view text(text_);
  const auto unsettled = [&](size_t cluster_end) {
    return !paragraph_complete && cluster_end >= text.size();
  };
  while (scan_ < text.size()) {
    const ClusterSpan span = ClusterAt(encoding_, text, scan_);
    if (unsettled(scan_ + span.length)) return Step::kNeedMore;
    const ClusterClass current = classes_.At(text, scan_, span.width);
    const bool tab = text[scan_] == '\t';
    const long width = tab ? TabWidth(column_) : span.width;
    if (scan_ > line_start_ && BreakAllowed(previous_, current)) last_break_ = scan_;
    if (scan_ > line_start_ && column_ + width > width_) {
      const size_t after = scan_ + span.length;
      if (hang_ && MayHang(current.cls) && column_ + width <= width_ + 1) {
        if (after >= text.size()) return Step::kFits;  // the paragraph's last cluster
        const ClusterSpan next = ClusterAt(encoding_, text, after);
        if (unsettled(after + next.length)) return Step::kNeedMore;
        if (BreakAllowed(current, classes_.At(text, after, next.width))) {
          *end = after;
          return Step::kBreak;
        }
      }
      *end = last_break_ != std::string::npos ? last_break_ : scan_;
      return Step::kBreak;
    }
    column_ += width;
    previous_ = current;
    scan_ += span.length;
  }
  return paragraph_complete ? Step::kFits : Step::kNeedMore;
}

void JlreqLayout::WriteLine(size_t end) {
  const std::string_view text(text_);
  long column = 0;
  size_t run = line_start_;  // bytes from here on go out as they are
  for (size_t pos = line_start_; pos < end;) {
    const ClusterSpan span = ClusterAt(encoding_, text, pos);
    if (text[pos] == '\t') {
      out_->append(text.substr(run, pos - run));
      const int spaces = TabWidth(column);
      out_->append(static_cast<size_t>(spaces), ' ');
      column += spaces;
      run = pos + span.length;
    } else {
      column += span.width;
    }
    pos += span.length;
  }
  out_->append(text.substr(run, end - run));
}

}  // namespace hx::reformatter
