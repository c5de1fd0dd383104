// Reading a page once for the title walk.
#include "title_tree/page_facts.h"

#include "page_pieces.h"
#include "title_tree/follow_target.h"

namespace hx::title_tree {
namespace {

// Makes two passes over the same pieces: the first takes the title, the second looks for buttons.
// Each early return hands back the facts gathered so far.
PageFacts ReadFacts(PieceReader& pieces) {
  PageFacts facts;
  facts.opened = true;
  std::string piece;
  if (!pieces.Next(&piece, kTitleBytesMax)) return facts;
  facts.has_line = true;
  facts.title = UpToNul(piece);
  // Without the rewind, buttons in the first line would be missed. A failure here keeps the title
  // but leaves no targets.
  if (!pieces.Rewind() || !DetectPageEncoding(pieces, &facts.encoding)) return facts;
  // A piece yields at most one target.
  while (pieces.Next(&piece, kPieceBytesMax)) {
    if (auto target = FindFollowTarget(UpToNul(piece)))
      facts.targets.push_back(NameFromText(facts.encoding, *target));
  }
  return facts;
}

}  // namespace

PageFacts ParsePage(std::string_view text) {
  StringPieces pieces(text);
  return ReadFacts(pieces);
}

PageFacts ReadPageFacts(const std::string& dos_path) {
  FilePieces pieces;
  if (!pieces.Open(dos_path)) return PageFacts{};
  return ReadFacts(pieces);
}

}  // namespace hx::title_tree
