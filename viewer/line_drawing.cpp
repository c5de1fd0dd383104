// One page line on the screen.
#include "viewer/line_drawing.h"

#include "common/console.h"
#include "common/sjis.h"

namespace hx::viewer {

std::string BuildLineImage(std::string_view text, int column) {
  constexpr size_t kTabWidth = 8;
  const size_t limit = column < 78 ? static_cast<size_t>(78 - column) : 0;
  std::string image;
  image.reserve(text.size() + kTabWidth);
  for (char c : text) {
    if (c == '\t') {
      image.append(kTabWidth - image.size() % kTabWidth, ' ');
    } else {
      image.push_back(c);
    }
    // Enough to decide the cut; the rest would be thrown away.
    if (image.size() > limit + 1) break;
  }
  if (image.size() > limit) {
    const bool completes_char = SjisKindAt(image, limit) == SjisByteKind::kTrail;
    image.resize(completes_char ? limit + 1 : limit);
  }
  return image;
}

void DrawLine(std::string_view text, int column, int row) {
  ConsoleShowCursor(false);
  ConsolePlaceCursor(column, row);
  ConsoleWrite(BuildLineImage(text, column));
}

}  // namespace hx::viewer
