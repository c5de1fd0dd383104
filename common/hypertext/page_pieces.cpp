// Pieces of a page's text, from memory or from its file.
#include "page_pieces.h"

#include <algorithm>

#include "dos_text.h"
#include "file_text.h"
#include "interrupt.h"
#include "text.h"

namespace hx {

bool StringPieces::NextView(std::string_view* piece, size_t max) {
  std::string_view rest = text_.substr(pos_, max);
  const size_t end = rest.find('\n');
  if (end != std::string_view::npos) rest = rest.substr(0, end + 1);
  pos_ += rest.size();
  *piece = rest;
  return !rest.empty();
}

bool StringPieces::Rewind() {
  pos_ = 0;
  return true;
}

bool FilePieces::NextView(std::string_view* piece, size_t max) {
  for (;;) {
    const std::string_view rest = std::string_view(buf_).substr(pos_);
    const size_t end = rest.substr(0, max).find('\n');
    if (end != std::string_view::npos || rest.size() >= max || ended_) {
      const size_t take = end != std::string_view::npos ? end + 1 : std::min(max, rest.size());
      *piece = rest.substr(0, take);
      pos_ += take;
      return take > 0;
    }
    Fill();
  }
}

bool FilePieces::Rewind() {
  pos_ = 0;
  // A page whose start is still held is not read again.
  if (!dropped_) return true;
  buf_.clear();
  ended_ = false;
  dropped_ = false;
  if (!decoder_) return reader_.Rewind();
  decoder_.emplace(raw_encoding_);
  raw_ended_ = false;
  return raw_file_.Seek(0, DosFile::Whence::kBegin) == 0;
}

bool FilePieces::OpenConverted(const std::string& dos_path, FileEncoding encoding) {
  (void)reader_.Close();
  buf_.clear();
  pos_ = 0;
  ended_ = dropped_ = raw_ended_ = false;
  raw_encoding_ = encoding;
  decoder_.emplace(encoding);
  if (!raw_block_) raw_block_.reset(new char[kBlockChars]);
  return raw_file_.Open(dos_path, DosFile::Mode::kRead);
}

bool FilePieces::NextBlock(std::string_view* block) {
  return decoder_ ? NextConvertedBlock(block) : reader_.ReadBlock(block);
}

bool FilePieces::NextConvertedBlock(std::string_view* block) {
  while (!raw_ended_) {
    const long got = raw_file_.ReadFull(raw_block_.get(), kBlockChars);
    if (got < 0) return false;
    raw_ended_ = static_cast<size_t>(got) < kBlockChars;
    converted_.clear();
    decoder_->Decode(std::string_view(raw_block_.get(), static_cast<size_t>(got)), raw_ended_,
                     &converted_);
    // The text ends at a Ctrl+Z, as a DOS text does once it is converted.
    if (const size_t eof = converted_.find(kDosEof); eof != std::string::npos) {
      converted_.resize(eof);
      raw_ended_ = true;
    }
    if (!converted_.empty()) {
      *block = converted_;
      return true;
    }
  }
  return false;
}

void FilePieces::Fill() {
  // What was handed out stays while the text held is short, so that going
  // back to the start reads nothing again; a long page lets it go.
  if (pos_ > 0 && buf_.size() >= kBlockChars) {
    dropped_ = true;
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  // A whole decoded block at once, however many lines it holds.
  std::string_view block;
  if (Interrupted() || !NextBlock(&block)) {
    ended_ = true;
    return;
  }
  const size_t old_size = buf_.size();
  buf_ += block;
  buf_.erase(std::remove(buf_.begin() + static_cast<std::ptrdiff_t>(old_size), buf_.end(), '\r'),
             buf_.end());
}

bool PageText::Open(const std::string& dos_path) {
  if (!file_.Open(dos_path)) return false;
  std::string head, piece;
  while (head.size() < kDetectionBytes && file_.Next(&piece, kDetectionBytes - head.size()))
    head += piece;
  const FileEncoding file_encoding = FileEncodingOfText(head);
  if (!ReadThroughUtf8(file_encoding)) {
    encoding_ = WalkedEncoding(file_encoding);
    return file_.Rewind();
  }
  encoding_ = TextEncoding::kUtf8;
  return file_.OpenConverted(dos_path, file_encoding);
}

}  // namespace hx
