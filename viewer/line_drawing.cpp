// One page line on the screen.
#include "viewer/line_drawing.h"

#include "common/console.h"

namespace hx::viewer {

std::string BuildLineImage(std::string_view text, int column, TextEncoding encoding) {
  constexpr size_t kTabWidth = 8;
  const size_t limit = column < 78 ? static_cast<size_t>(78 - column) : 0;
  std::string image;
  image.reserve(text.size() + kTabWidth);
  size_t width = 0;  // display columns of the image
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\t') {
      const size_t blanks = kTabWidth - width % kTabWidth;
      image.append(blanks, ' ');
      width += blanks;
      ++i;
    } else {
      const size_t length = CharLength(encoding, text, i);
      image.append(text.substr(i, length));
      width += static_cast<size_t>(CharWidth(encoding, text, i));
      i += length;
    }
    // Enough to decide the cut; the rest would be thrown away.
    if (width > limit + 1) break;
  }
  // A character that begins before the limit is kept whole.
  size_t cut = CutAtWidth(encoding, image, limit);
  if (cut < image.size() && TextWidth(encoding, std::string_view(image).substr(0, cut)) < limit)
    cut = CutAtWidth(encoding, image, limit + 1);
  image.resize(cut);
  return image;
}

void DrawLine(std::string_view text, int column, int row, TextEncoding encoding) {
  ConsoleShowCursor(false);
  ConsolePlaceCursor(column, row);
  ConsoleWrite(BuildLineImage(text, column, encoding), encoding);
}

}  // namespace hx::viewer
