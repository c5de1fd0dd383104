// Reading a page once for the title walk.
#include "title_tree/page_facts.h"

#include <algorithm>

#include "common/dos_file.h"
#include "title_tree/follow_target.h"

namespace hx::title_tree {
namespace {

// The piece that starts at `*pos`: up to and including a "\n", at most `max` bytes.
std::string_view NextPiece(std::string_view text, size_t* pos, size_t max) {
  std::string_view rest = text.substr(*pos, max);
  size_t end = rest.find('\n');
  if (end != std::string_view::npos) rest = rest.substr(0, end + 1);
  *pos += rest.size();
  return rest;
}

// The text as a C string buffer holds it: up to its first NUL.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace

PageFacts ParsePage(std::string_view text) {
  PageFacts facts;
  facts.opened = true;
  if (text.empty()) return facts;
  facts.has_line = true;
  size_t pos = 0;
  facts.title = UpToNul(NextPiece(text, &pos, kTitleBytesMax));
  for (pos = 0; pos < text.size();) {
    if (auto target = FindFollowTarget(UpToNul(NextPiece(text, &pos, kPieceBytesMax))))
      facts.targets.push_back(std::move(*target));
  }
  return facts;
}

PageFacts ReadPageFacts(const std::string& dos_path) {
  TextReader reader;
  if (!reader.Open(dos_path)) return PageFacts{};
  std::string text, line;
  while (reader.ReadLine(&line)) text += line;
  reader.Close();
  // Text mode here drops every CR, not only those before a line feed.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return ParsePage(text);
}

}  // namespace hx::title_tree
