// Reading a page once for the title walk.
#include "title_tree/page_facts.h"

#include <algorithm>
#include <optional>

#include "common/dos_file.h"
#include "common/dos_text.h"
#include "common/file_text.h"
#include "common/interrupt.h"
#include "title_tree/follow_target.h"

namespace hx::title_tree {
namespace {

// A page's text (CR bytes gone) handed out piece by piece, so that a page
// is never held whole: memory stays the same for a page of any size.
class PieceReader {
 public:
  virtual ~PieceReader() = default;
  /// The next piece: up to and including a "\n", at most `max` bytes; false
  /// at the end of the text (or on a read error).
  virtual bool Next(std::string* piece, size_t max) = 0;
  /// Back to the start of the text.
  virtual bool Rewind() = 0;
};

class StringPieces : public PieceReader {
 public:
  explicit StringPieces(std::string_view text) : text_(text) {}
  bool Next(std::string* piece, size_t max) override {
    std::string_view rest = text_.substr(pos_, max);
    const size_t end = rest.find('\n');
    if (end != std::string_view::npos) rest = rest.substr(0, end + 1);
    pos_ += rest.size();
    piece->assign(rest);
    return !rest.empty();
  }
  bool Rewind() override {
    pos_ = 0;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Text mode here drops every CR, not only those before a line feed.
class FilePieces : public PieceReader {
 public:
  bool Open(const std::string& dos_path) { return reader_.Open(dos_path); }
  bool Next(std::string* piece, size_t max) override {
    for (;;) {
      const std::string_view rest = std::string_view(buf_).substr(pos_);
      const size_t end = rest.substr(0, max).find('\n');
      if (end != std::string_view::npos || rest.size() >= max || ended_) {
        const size_t take = end != std::string_view::npos ? end + 1 : std::min(max, rest.size());
        piece->assign(rest.substr(0, take));
        pos_ += take;
        return take > 0;
      }
      Fill();
    }
  }
  bool Rewind() override {
    pos_ = 0;
    // A page whose start is still held is not read again.
    if (!dropped_) return true;
    buf_.clear();
    ended_ = false;
    dropped_ = false;
    return reader_.Rewind();
  }

 private:
  void Fill() {
    // What was handed out stays while the text held is short, so that going
    // back to the start reads nothing again; a long page lets it go.
    if (pos_ > 0 && buf_.size() >= kBlockChars) {
      dropped_ = true;
      buf_.erase(0, pos_);
      pos_ = 0;
    }
    std::string block;
    if (Interrupted() || !reader_.ReadPiece(&block, kBlockChars)) {
      ended_ = true;
      return;
    }
    block.erase(std::remove(block.begin(), block.end(), '\r'), block.end());
    buf_ += block;
  }

  static constexpr size_t kBlockChars = 64 * 1024;
  TextReader reader_;
  std::string buf_;
  size_t pos_ = 0;
  bool ended_ = false;
  bool dropped_ = false;  // buf_ no longer starts at the start of the page
};

// The text as a C string buffer holds it: up to its first NUL.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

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
  // The encoding is decided on the first kDetectionBytes of the page.
  if (!pieces.Rewind()) return facts;
  std::string head;
  while (head.size() < kDetectionBytes && pieces.Next(&piece, kDetectionBytes - head.size()))
    head += piece;
  if (known) {
    facts.encoding = *known;
  } else {
    const FileEncoding encoding = FileEncodingOfText(head);
    if (file_encoding != nullptr) *file_encoding = encoding;
    if (ReadThroughUtf8(encoding)) return facts;
    facts.encoding = WalkedEncoding(encoding);
  }
  // A byte-order mark is no text of the title.
  if (facts.encoding == TextEncoding::kUtf8 && facts.title.starts_with(kUtf8Bom))
    facts.title.erase(0, kUtf8Bom.size());
  if (!pieces.Rewind()) return facts;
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
  FileEncoding encoding = FileEncoding::kShiftJis;
  {
    FilePieces pieces;
    if (!pieces.Open(dos_path)) return PageFacts{};
    PageFacts facts = ReadFacts(pieces, std::nullopt, &encoding);
    if (!ReadThroughUtf8(encoding)) return facts;
  }
  // An EUC-JP or UTF-16 page is read again whole, converted to UTF-8.
  std::string raw;
  DosFile file;
  if (!file.Open(dos_path, DosFile::Mode::kRead) || !ReadToEnd(file, &raw)) return PageFacts{};
  std::string text = DosTextDecode(FileTextToUtf8(encoding, raw));
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  StringPieces converted(text);
  return ReadFacts(converted, TextEncoding::kUtf8);
}

}  // namespace hx::title_tree
