// A page line laid out as the screen shows it.
#include "line_image.h"

#include "text_cluster.h"

namespace hx {
namespace {

constexpr size_t kTabWidth = 8;

}  // namespace

// Must not be called once done() is true, since the byte at the current position is read
// unchecked.
std::string_view LineImageWalk::Step(std::string* blanks_buffer) {
  if (text_[text_pos_] == '\t') {
    // A tab adds at least one blank: at width 3 it adds 5, and at width 8 a full 8.
    const size_t blanks = kTabWidth - width_ % kTabWidth;
    ++text_pos_;
    image_pos_ += blanks;
    width_ += blanks;
    blanks_buffer->assign(blanks, ' ');
    // This view lasts only until the buffer is next changed; the other return points into the
    // walked text itself.
    return *blanks_buffer;
  }
  const ClusterSpan cluster = ClusterAt(encoding_, text_, text_pos_);
  const std::string_view character = text_.substr(text_pos_, cluster.length);
  // A bell rings and takes no column.
  width_ += text_[text_pos_] == '\a' ? 0 : static_cast<size_t>(cluster.width);
  text_pos_ += cluster.length;
  image_pos_ += cluster.length;
  return character;
}

std::string ExpandTabs(std::string_view text, TextEncoding encoding) {
  if (text.find('\t') == std::string_view::npos) return std::string(text);
  std::string image;
  image.reserve(text.size() + kTabWidth);
  LineImageWalk walk(text, encoding);
  std::string blanks;
  while (!walk.done()) image += walk.Step(&blanks);
  return image;
}

}  // namespace hx
