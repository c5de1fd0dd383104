// The preview of the file's top and the keyword its title line gives.
#pragma once

#include <string>
#include <string_view>

#include "memo_store/memo_names.h"

namespace hx::memo_store {

/// At most this many bytes of the file's text are read for the preview.
constexpr size_t kPreviewBytes = 200;

struct Preview {
  std::string keyword;  // the title line when the text begins with "."
  std::string text;     // what is shown
  bool binary = false;  // a NUL came before the tenth line end
};

/// Cuts what was read from the file's top into the preview: a title line
/// text is shown up to a NUL; other text up to its tenth line end.
Preview BuildPreview(std::string_view head);

/// Reads the file's top as text and prints the preview (in the file's
/// encoding). Returns the keyword that the title line gives, its text in
/// the file's encoding (empty when none). A file that cannot be opened is
/// reported and the run goes on.
Keyword ShowPreview(const std::string& file);

/// "<lead> <file> is not found.", "... is not a regular file." or "...
/// cannot be read.", as the case is, for a file that could not be opened.
std::string UnreadableMessage(std::string_view lead, const std::string& file);

}  // namespace hx::memo_store
