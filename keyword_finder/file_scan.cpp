// Reading and searching one listed file.
#include "keyword_finder/file_scan.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "dos_file.h"
#include "dos_text.h"
#include "file_text.h"
#include "interrupt.h"
#include "keyword_finder/result_lines.h"
#include "keyword_finder/result_page.h"
#include "text.h"

namespace hx::keyword_finder {
namespace {

// The bytes a listing reads of each file: its first line of at most 255
// characters, and the head that decides its encoding as every program does.
constexpr size_t kListingBytes = kDetectionBytes;

HitText WantedText(PickupMode pickup) {
  switch (pickup) {
    case PickupMode::kFirstLine: return HitText::kNone;
    case PickupMode::kKeywordAndAfter: return HitText::kFromMatch;
    case PickupMode::kWholeLine: break;
  }
  return HitText::kWholeLine;
}

// Reads the file's next block of text data into `buf`: full unless the file
// ends, and cut at a Ctrl+Z, which ends the data. `*left` is what the file
// still holds by its size, or -1 when the size tells nothing (0): once that
// much is read, no further read is made only to meet the end. False on a
// read error. With `stop_at_eof` false the Ctrl+Z byte is data like any
// other (a converted text finds its Ctrl+Z character after conversion).
bool ReadBlock(DosFile* file, char* buf, size_t room, long* left, size_t* filled, bool* last,
               bool stop_at_eof = true) {
  size_t want = *left >= 0 && static_cast<size_t>(*left) < room ? static_cast<size_t>(*left) : room;
  const long got = file->ReadFull(buf, want);
  if (got < 0) return false;
  size_t got_total = static_cast<size_t>(got);
  bool at_end = got_total < want;
  if (*left >= 0) {
    *left -= static_cast<long>(got_total);
    if (*left <= 0) at_end = true;
  }
  *last = at_end;
  if (const void* eof = stop_at_eof ? std::memchr(buf, kDosEof, got_total) : nullptr) {
    got_total = static_cast<const char*>(eof) - buf;
    *last = true;
  }
  *filled = got_total;
  return true;
}

// Reads the next block of an EUC-JP or UTF-16 file into `buf` as UTF-8:
// `room` bytes hold the conversion of a quarter of them (a byte of EUC-JP
// that begins no character takes four bytes of UTF-8).
bool ReadConvertedBlock(DosFile* file, FileTextDecoder* decoder, std::string* raw, char* buf,
                        size_t room, long* left, size_t* filled, bool* last) {
  raw->resize(room / 4 - 4);
  size_t got = 0;
  if (!ReadBlock(file, raw->data(), raw->size(), left, &got, last, false)) return false;
  std::string text;
  decoder->Decode(std::string_view(raw->data(), got), *last, &text);
  if (const size_t eof = text.find(kDosEof); eof != std::string::npos) {
    text.resize(eof);
    *last = true;
  }
  std::memcpy(buf, text.data(), text.size());
  *filled = text.size();
  return true;
}

}  // namespace

FileScanner::FileScanner(const KeywordMatchers& matchers, const ScanSettings& settings,
                         std::function<void()> each_block, const std::atomic<bool>* page_utf8)
    : matchers_(matchers),
      settings_(settings),
      each_block_(std::move(each_block)),
      page_utf8_(page_utf8),
      scanner_(matchers.For(TextEncoding::kShiftJis), settings.pickup != PickupMode::kFirstLine,
               WantedText(settings.pickup)) {}

FileOutcome FileScanner::Scan(const ListedFile& listed, const LineSink& put,
                              const std::atomic<bool>* cancel) {
  DosFile file;
  long left = 0;
  switch (OpenListedFile(listed, &file, &left)) {
    case DosFile::ReadOpen::kOpened: break;
    case DosFile::ReadOpen::kNotRegularFile: return FileOutcome::kNotRegularFile;
    case DosFile::ReadOpen::kNotFound:
    case DosFile::ReadOpen::kFailed: return FileOutcome::kCannotOpen;
  }
  if (left == 0) left = -1;
  const char open = settings_.open_button, close = settings_.close_button;
  scanner_.Reset();
  char* space = scanner_.Space();
  size_t room = settings_.listing ? kListingBytes : HitScanner::SpaceSize();
  // A search for the first hit reads first only the head that decides the
  // encoding: the hit is mostly there, and the rest of a long file is then
  // never copied.
  const size_t first_room =
      settings_.pickup == PickupMode::kFirstLine ? std::min(room, kDetectionBytes) : room;
  size_t filled = 0;
  bool last = false;
  encoding_ = lines_encoding_ = TextEncoding::kShiftJis;
  if (!ReadBlock(&file, space, first_room, &left, &filled, &last)) return FileOutcome::kReadError;
  size_t well_formed_end = 0;
  const FileEncoding file_encoding = FileEncodingOfText(
      std::string_view(space, std::min(filled, kDetectionBytes)), &well_formed_end);
  encoding_ = TextEncodingAsRead(file_encoding);
  // An EUC-JP or UTF-16 file is read again from its start, through UTF-8.
  std::optional<FileTextDecoder> decoder;
  std::string raw;
  if (ReadThroughUtf8(file_encoding)) {
    decoder.emplace(file_encoding);
    left = file.Seek(0, DosFile::Whence::kEnd);
    if (left < 0 || file.Seek(0, DosFile::Whence::kBegin) != 0) return FileOutcome::kReadError;
    if (left == 0) left = -1;
  }
  auto read_next = [&] {
    return decoder ? ReadConvertedBlock(&file, &*decoder, &raw, space, room, &left, &filled, &last)
                   : ReadBlock(&file, space, room, &left, &filled, &last);
  };
  if (decoder && !read_next()) return FileOutcome::kReadError;
  // A byte-order mark is no text of the first line: neither a hit line nor a
  // listing shows it.
  if (encoding_ == TextEncoding::kUtf8 && std::string_view(space, filled).starts_with(kUtf8Bom)) {
    filled -= kUtf8Bom.size();
    std::memmove(space, space + kUtf8Bom.size(), filled);
  }
  // A UTF-8 text that detection found well-formed throughout gives hit
  // lines that need no check of their own.
  const bool text_well_formed =
      !decoder && encoding_ == TextEncoding::kUtf8 && last && well_formed_end == filled;
  scanner_.UseMatcher(matchers_.For(encoding_));
  // Result lines are wholly in one encoding: the file's, unless the name
  // shows a character Shift-JIS lacks. The file's text keeps its bytes.
  lines_encoding_ = EncodingForName(listed.name, encoding_);
  auto page_name = [&] { return NameForPage(listed.name, lines_encoding_); };
  std::string converted;
  auto page_text = [&](std::string_view text) -> std::string_view {
    if (lines_encoding_ == encoding_) return text;
    converted = ConvertForPage(encoding_, text, lines_encoding_);
    return converted;
  };
  // The first line is all a listing shows and what a hit shows by default,
  // made from the first block before a later read overwrites it: at the
  // first hit, or before the next read (most files of a search have none).
  const bool first_line_text = settings_.pickup == PickupMode::kFirstLine;
  const std::string_view first_block(space, filled);
  std::optional<std::string> first_line;
  // Lines are made as the page file stores them, so that the thread writing
  // the page copies them as they are: the first line of a hit line and the
  // start a file's hit lines share are turned into that form once.
  auto made_first_line = [&]() -> const std::string& {
    if (!first_line) first_line = DosTextEncode(FirstLineText(first_block));
    return *first_line;
  };
  // Each line goes on in the form the page takes, converted here, so that
  // the thread writing the page only writes.
  auto put_for_page = [&](std::string* line, size_t text_from) {
    const bool page_utf8 = page_utf8_ != nullptr && page_utf8_->load(std::memory_order_relaxed);
    TextEncoding form = TextEncoding::kShiftJis;
    if (page_utf8 || lines_encoding_ != TextEncoding::kShiftJis)
      ToPageLine(line, lines_encoding_, page_utf8, &form, text_from);
    put(*line, form);
  };
  if (settings_.listing) {
    std::string line =
        DosTextEncode(ListingLine(open, close, page_name(), page_text(FirstLineText(first_block))));
    put_for_page(&line, 0);
    return FileOutcome::kRead;
  }
  line_start_.clear();  // made at the first hit: most files have none
  const bool ascii_buttons =
      static_cast<unsigned char>(open) < 0x80 && static_cast<unsigned char>(close) < 0x80;
  auto sink = [&](const HitLine& hit) {
    if (line_start_.empty()) {
      line_start_ = HitLineStart(open, close, page_name());
      // Only a button character can put a line feed there: a name's is quoted.
      if (line_start_.find('\n') != std::string::npos) line_start_ = DosTextEncode(line_start_);
    }
    hit_line_.clear();
    const std::string_view text = page_text(first_line_text ? made_first_line() : hit.text);
    AppendHitResultLine(&hit_line_, line_start_, close, hit.index, text);
    // Name and number are well-formed UTF-8 when the buttons are ASCII (a
    // name's escapes then never cut a character); so is a piece of a text
    // found well-formed, cut at a character boundary, and the line end.
    const bool text_checked = text_well_formed && !first_line_text && lines_encoding_ == encoding_;
    const size_t text_at = hit_line_.size() - text.size();
    if (!first_line_text) hit_line_ += "\r\n";
    const size_t text_from = !ascii_buttons ? 0 : text_checked ? hit_line_.size() : text_at;
    put_for_page(&hit_line_, text_from);
  };
  while (scanner_.Scan(filled, last, sink)) {
    if ((cancel != nullptr && cancel->load(std::memory_order_relaxed)) || Interrupted()) break;
    if (each_block_) each_block_();
    if (first_line_text) made_first_line();
    if (!read_next()) return FileOutcome::kReadError;
  }
  return FileOutcome::kRead;
}

}  // namespace hx::keyword_finder
