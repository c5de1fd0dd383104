// One page line on the screen.
#include "viewer/line_drawing.h"

#include <algorithm>

#include "console.h"
#include "line_image.h"
#include "text_cluster.h"

namespace hx::viewer {
namespace {

// The last column a line may use on the 80-column screen is 78; a wider
// screen keeps the same two columns free at its right edge.
constexpr int kLineEndColumn = 78;

// Columns of the cluster at `pos` on the screen: a bell rings and takes none.
size_t ImageClusterWidth(TextEncoding encoding, std::string_view s, size_t pos) {
  return s[pos] == '\a' ? 0 : static_cast<size_t>(ClusterWidth(encoding, s, pos));
}

// Columns of a line image.
size_t ImageWidth(TextEncoding encoding, std::string_view image) {
  if (image.find('\a') == std::string_view::npos) return TextWidth(encoding, image);
  size_t width = 0;
  for (size_t i = 0; i < image.size(); i += ClusterLength(encoding, image, i))
    width += ImageClusterWidth(encoding, image, i);
  return width;
}

// The longest start of a line image within `columns`, no cluster split.
size_t ImageCut(TextEncoding encoding, std::string_view image, size_t columns) {
  if (image.find('\a') == std::string_view::npos) return CutAtWidth(encoding, image, columns);
  size_t used = 0, i = 0;
  while (i < image.size() && used + ImageClusterWidth(encoding, image, i) <= columns) {
    used += ImageClusterWidth(encoding, image, i);
    i += ClusterLength(encoding, image, i);
  }
  return i;
}

// A line image scrolled left: `dropped` bytes of the whole image are gone,
// and `pad` blanks stand for the part of a character that crossed the left
// edge.
struct ScrolledImage {
  std::string image;
  size_t dropped = 0;
  size_t pad = 0;
};

ScrolledImage BuildScrolledImage(std::string_view text, int column, TextEncoding encoding,
                                 int screen_columns, size_t skip_columns) {
  const int end_column = LineEndColumn(screen_columns);
  const size_t limit = column < end_column ? static_cast<size_t>(end_column - column) : 0;
  const size_t room = screen_columns > column ? static_cast<size_t>(screen_columns - column) : 0;
  ScrolledImage out;
  std::string& image = out.image;
  // Room for one more tab's blanks.
  image.reserve(std::min(text.size(), skip_columns + limit + 2) + 8);
  LineImageWalk walk(text, encoding);
  std::string blanks;
  // Enough to decide the cut; the rest would be thrown away.
  while (!walk.done() && walk.width() <= skip_columns + limit + 1) image += walk.Step(&blanks);
  if (skip_columns > 0) {
    size_t start = ImageCut(encoding, image, skip_columns);
    const size_t width = ImageWidth(encoding, std::string_view(image).substr(0, start));
    if (width < skip_columns && start < image.size()) {
      // A character across the left edge is never split: blanks stand for
      // its columns right of the edge.
      const size_t after = width + ImageClusterWidth(encoding, image, start);
      start += ClusterLength(encoding, image, start);
      out.pad = after > skip_columns ? after - skip_columns : 0;
    }
    out.dropped = start;
    image = std::string(out.pad, ' ') + image.substr(start);
  }
  // The limit: a character that begins before it is kept whole, a wider
  // cluster that would pass it is left out whole.
  size_t cut = ImageCut(encoding, image, limit);
  if (cut < image.size() && ImageWidth(encoding, std::string_view(image).substr(0, cut)) < limit)
    cut = ImageCut(encoding, image, limit + 1);
  // The screen's edge: nothing goes beyond it.
  if (ImageWidth(encoding, std::string_view(image).substr(0, cut)) > room) {
    cut = ImageCut(encoding, image, room);
  }
  image.resize(cut);
  return out;
}

}  // namespace

int LineEndColumn(int screen_columns) { return std::max(kLineEndColumn, screen_columns - 2); }

std::string BuildLineImage(std::string_view text, int column, TextEncoding encoding,
                           int screen_columns, size_t skip_columns) {
  return BuildScrolledImage(text, column, encoding, screen_columns, skip_columns).image;
}

size_t LineImageWidth(std::string_view text, TextEncoding encoding) {
  LineImageWalk walk(text, encoding);
  std::string blanks;
  while (!walk.done()) walk.Step(&blanks);
  return walk.width();
}

std::vector<std::pair<size_t, size_t>> HitSpans(std::string_view text, const KeywordMatcher& hits,
                                                size_t image_length) {
  std::vector<std::pair<size_t, size_t>> spans;  // in bytes of `text` first
  size_t length = 0;
  for (size_t at = hits.Find(text, 0, &length); at != std::string_view::npos;
       at = hits.Find(text, at + 1, &length)) {
    const size_t end = at + length;
    if (!spans.empty() && at <= spans.back().second) {
      spans.back().second = std::max(spans.back().second, end);
    } else {
      spans.emplace_back(at, end);
    }
  }
  LineImageWalk walk(text, hits.encoding());
  std::string blanks;
  const auto image_position = [&](size_t text_pos) {
    while (!walk.done() && walk.text_pos() < text_pos && walk.image_pos() < image_length) {
      walk.Step(&blanks);
    }
    return std::min(walk.image_pos(), image_length);
  };
  std::vector<std::pair<size_t, size_t>> shown;
  for (const auto& [first, second] : spans) {
    const size_t begin = image_position(first);
    if (begin >= image_length) break;
    shown.emplace_back(begin, image_position(second));
  }
  return shown;
}

void DrawLine(std::string_view text, int column, int row, TextEncoding encoding, int screen_columns,
              const KeywordMatcher* hits, size_t skip_columns) {
  ConsoleShowCursor(false);
  ConsolePlaceCursor(column, row);
  const ScrolledImage scrolled =
      BuildScrolledImage(text, column, encoding, screen_columns, skip_columns);
  const std::string& image = scrolled.image;
  if (hits == nullptr) {
    ConsoleWrite(image, encoding);
    return;
  }
  const std::string_view shown(image);
  // Hit positions in the whole image, moved to the scrolled one.
  const size_t whole_length =
      scrolled.dropped + image.size() - std::min(image.size(), scrolled.pad);
  const auto scrolled_position = [&](size_t pos) {
    return std::min(std::max(pos, scrolled.dropped) - scrolled.dropped + scrolled.pad,
                    image.size());
  };
  size_t written = 0;
  for (const auto& [whole_begin, whole_end] : HitSpans(text, *hits, whole_length)) {
    const size_t begin = std::max(scrolled_position(whole_begin), written);
    const size_t end = scrolled_position(whole_end);
    if (end <= begin) continue;
    ConsoleWrite(shown.substr(written, begin - written), encoding);
    ConsoleSetReverse(true);
    ConsoleWrite(shown.substr(begin, end - begin), encoding);
    ConsoleSetReverse(false);
    written = end;
  }
  ConsoleWrite(shown.substr(written), encoding);
}

}  // namespace hx::viewer
