// Reading a page once for the title walk.
#include "page_facts.h"

#include <optional>

#include "file_text.h"
#include "follow_target.h"
#include "page_pieces.h"

namespace hx::title_tree {
namespace {

// `known`: the encoding of a text already converted to UTF-8. Without it,
// a page the head shows to be EUC-JP or UTF-16 ends the reading early, its
// encoding in `*file_encoding`, to be read again through a conversion.
PageFacts ReadFacts(PieceReader& pieces, std::optional<TextEncoding> known = std::nullopt,
                    FileEncoding* file_encoding = nullptr) {
  PageFacts facts;
  facts.opened = true;
  std::string piece;
  if (!pieces.Next(&piece, kTitleBytesMax)) return facts;
  facts.has_line = true;
  facts.title = UpToNul(piece);
  if (!pieces.Rewind()) return facts;
  if (known) {
    facts.encoding = *known;
  } else {
    // The encoding is decided on the first kDetectionBytes of the page.
    std::string head;
    while (head.size() < kDetectionBytes && pieces.Next(&piece, kDetectionBytes - head.size()))
      head += piece;
    const FileEncoding encoding = FileEncodingOfText(head);
    if (file_encoding != nullptr) *file_encoding = encoding;
    if (ReadThroughUtf8(encoding)) return facts;
    facts.encoding = WalkedEncoding(encoding);
  }
  // A byte-order mark is no text of the title.
  if (facts.encoding == TextEncoding::kUtf8 && facts.title.starts_with(kUtf8Bom))
    facts.title.erase(0, kUtf8Bom.size());
  const auto add_target = [&facts](std::string_view part) {
    if (auto target = FindFollowTarget(UpToNul(part)))
      facts.targets.push_back(NameFromText(facts.encoding, *target));
  };
  if (!pieces.Rewind()) return facts;
  // Views, not copies: a piece is looked at only for its target.
  for (std::string_view view; pieces.NextView(&view, kPieceBytesMax);) add_target(view);
  return facts;
}

}  // namespace

PageFacts ParsePage(std::string_view text) {
  StringPieces pieces(text);
  return ReadFacts(pieces);
}

PageFacts ParsePageAs(std::string_view text, TextEncoding encoding) {
  StringPieces pieces(text);
  return ReadFacts(pieces, encoding);
}

PageFacts ReadPageFacts(const std::string& dos_path) {
  FilePieces pieces;
  if (!pieces.Open(dos_path)) return PageFacts{};
  FileEncoding encoding = FileEncoding::kShiftJis;
  PageFacts facts = ReadFacts(pieces, std::nullopt, &encoding);
  if (!ReadThroughUtf8(encoding)) return facts;
  // An EUC-JP or UTF-16 page is read again, converted to UTF-8 as it is read.
  if (!pieces.OpenConverted(dos_path, encoding)) return PageFacts{};
  return ReadFacts(pieces, TextEncoding::kUtf8);
}

}  // namespace hx::title_tree
