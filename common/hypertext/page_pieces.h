// A page's text handed out piece by piece, so that a page is never held whole.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos_file.h"
#include "file_text.h"
#include "text.h"

namespace hx {

/// A page's text (CR bytes gone), read in pieces: memory stays the same for a
/// page of any size.
class PieceReader {
 public:
  virtual ~PieceReader() = default;
  /// The next piece: up to and including a "\n", at most `max` bytes; false
  /// at the end of the text (or on a read error).
  bool Next(std::string* piece, size_t max) {
    std::string_view view;
    const bool more = NextView(&view, max);
    piece->assign(view);
    return more;
  }
  /// Next without a copy: the piece stays valid until the next call.
  virtual bool NextView(std::string_view* piece, size_t max) = 0;
  /// Back to the start of the text.
  virtual bool Rewind() = 0;
};

/// The pieces of a text held in memory (its CR bytes already gone).
class StringPieces : public PieceReader {
 public:
  explicit StringPieces(std::string_view text) : text_(text) {}
  bool NextView(std::string_view* piece, size_t max) override;
  bool Rewind() override;

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

/// The pieces of a page file read in DOS text mode; every CR is dropped, not
/// only those before a line feed. Reading stops once Interrupted() is set.
class FilePieces : public PieceReader {
 public:
  /// Opens the page by its DOS path; only a regular file opens.
  bool Open(const std::string& dos_path) { return reader_.Open(dos_path); }
  /// Opens (again) the page of an encoding read through UTF-8 (EUC-JP or
  /// UTF-16): its text is converted block by block as it is read, and ends
  /// at a Ctrl+Z of the converted text. Only a regular file opens.
  bool OpenConverted(const std::string& dos_path, FileEncoding encoding);
  bool NextView(std::string_view* piece, size_t max) override;
  bool Rewind() override;

 private:
  void Fill();
  // The next block of the text, CR bytes still in it; false at its end.
  bool NextBlock(std::string_view* block);
  bool NextConvertedBlock(std::string_view* block);

  static constexpr size_t kBlockChars = 64 * 1024;
  TextReader reader_;
  std::string buf_;
  size_t pos_ = 0;
  bool ended_ = false;
  bool dropped_ = false;  // buf_ no longer starts at the start of the page
  // A converted page: the file's bytes, their decoder and the last block.
  DosFile raw_file_;
  FileEncoding raw_encoding_ = FileEncoding::kShiftJis;
  std::optional<FileTextDecoder> decoder_;
  std::unique_ptr<char[]> raw_block_;
  std::string converted_;
  bool raw_ended_ = false;
};

/// The text as a C string buffer holds it: up to its first NUL.
inline std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

/// A page file's text for a walk, in the encoding the walk reads it in,
/// piece by piece from the file: Shift-JIS and UTF-8 pages as they stand,
/// EUC-JP and UTF-16 pages converted to UTF-8, as the viewer holds them.
class PageText {
 public:
  /// False when the page cannot be opened (only a regular file opens) or read.
  bool Open(const std::string& dos_path);
  PieceReader& pieces() { return file_; }
  TextEncoding encoding() const { return encoding_; }

 private:
  FilePieces file_;
  TextEncoding encoding_ = TextEncoding::kShiftJis;
};

}  // namespace hx
