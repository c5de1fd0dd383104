// A page line laid out as the screen shows it: tabs expanded to blanks up to
// the next multiple of 8 display columns, every other character kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text.h"

namespace hx {

/// Walks a text as its line image lays it out: its byte position and its
/// position in the image, counted in bytes and in display columns.
class LineImageWalk {
 public:
  LineImageWalk(std::string_view text, TextEncoding encoding) : text_(text), encoding_(encoding) {}

  bool done() const { return text_pos_ >= text_.size(); }
  size_t text_pos() const { return text_pos_; }
  size_t image_pos() const { return image_pos_; }
  size_t width() const { return width_; }

  /// The bytes the next cluster adds to the image (a tab's blanks are put in
  /// `blanks_buffer`); moves past it.
  std::string_view Step(std::string* blanks_buffer);

 private:
  std::string_view text_;
  TextEncoding encoding_;
  size_t text_pos_ = 0;
  size_t image_pos_ = 0;
  size_t width_ = 0;
};

/// The whole line image of `text`, never cut.
std::string ExpandTabs(std::string_view text, TextEncoding encoding);

}  // namespace hx
