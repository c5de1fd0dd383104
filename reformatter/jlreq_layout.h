// Laying out paragraphs with today's Japanese line breaking: a line ends only
// where the classes allow, Western words stay whole where they fit, and only
// full stops and commas hang past the width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "reformatter/jlreq_classes.h"
#include "text.h"

namespace hx::reformatter {

/// Takes the input lines (in pieces, as the reformatter cuts them) and
/// appends the laid-out text to `out`. Paragraphs are those of the classic
/// rule: an empty line stands for itself and ends the paragraph, a line that
/// begins with a blank, a tab or an ideographic space begins one, and every
/// other line is joined to the one before without a separator. Each
/// paragraph is broken into lines of at most `width` columns (tabs expanded
/// from their column) at the last place the classes allow; a full stop or a
/// comma that does not fit may instead hang one column past the width when
/// `hang` is set; a line with no such place is cut at the width. A line takes
/// at least one cluster.
class JlreqLayout {
 public:
  /// `width` and `tab_size` must be at least 1.
  JlreqLayout(int width, int tab_size, bool hang, TextEncoding encoding, std::string* out,
              std::string_view line_end);

  /// The next piece of an input line (without its line end); `starts_line`
  /// for the first piece of a line.
  void Take(std::string_view piece, bool starts_line);
  /// Ends the input; the last line gets a line end only when
  /// `end_last_line`.
  void Finish(bool end_last_line);

 private:
  enum class Step { kNeedMore, kFits, kBreak };
  void EndParagraph();
  void Flush(bool paragraph_complete);
  Step FindBreak(bool paragraph_complete, size_t* end);
  void StartLineAt(size_t pos);
  void WriteLine(size_t end);
  int TabWidth(long column) const;

  int width_;
  int tab_size_;
  bool hang_;
  TextEncoding encoding_;
  BreakClasses classes_;
  std::string* out_;
  std::string_view line_end_;
  bool line_open_ = false;  // the last line written holds text and has no line end
  std::string text_;        // the paragraph's text not yet written, from line_start_
  size_t line_start_ = 0;
  // Where the search for the current line's end has got to, so that more
  // text resumes it: the next cluster, the columns before it, the last
  // place a break is allowed (npos for none) and the cluster before.
  size_t scan_ = 0;
  long column_ = 0;
  size_t last_break_ = std::string::npos;
  ClusterClass previous_;
  // The text size at which the search is worth resuming: once the part it
  // could not judge has doubled, so that a cluster spanning many pieces is
  // walked a few times, not once for each piece.
  size_t retry_size_ = 0;
};

}  // namespace hx::reformatter
