// Reading and searching one listed file.
#include "keyword_finder/file_scan.h"

#include <algorithm>
#include <cstring>

#include "common/dos_file.h"
#include "common/dos_text.h"
#include "common/interrupt.h"
#include "common/text.h"
#include "keyword_finder/result_lines.h"

namespace hx::keyword_finder {
namespace {

// The bytes a listing reads of each file: enough for a first line of 255
// characters with CR LF line ends.
constexpr size_t kListingBytes = 512;

HitText WantedText(PickupMode pickup) {
  switch (pickup) {
    case PickupMode::kFirstLine:
      return HitText::kNone;
    case PickupMode::kKeywordAndAfter:
      return HitText::kFromMatch;
    case PickupMode::kWholeLine:
      break;
  }
  return HitText::kWholeLine;
}

// Reads the file's next block of text data into `buf`: full unless the file
// ends, and cut at a Ctrl+Z, which ends the data. `*left` is what the file
// still holds by its size, or -1 when the size tells nothing (0): once that
// much is read, no further read is made only to meet the end. False on a
// read error.
bool ReadBlock(DosFile* file, char* buf, size_t room, long* left, size_t* filled, bool* last) {
  size_t want = *left >= 0 && static_cast<size_t>(*left) < room ? static_cast<size_t>(*left) : room;
  size_t got_total = 0;
  bool at_end = false;
  while (got_total < want) {
    long got = file->Read(buf + got_total, want - got_total);
    if (got < 0) return false;
    if (got == 0) {
      at_end = true;
      break;
    }
    got_total += static_cast<size_t>(got);
  }
  if (*left >= 0) {
    *left -= static_cast<long>(got_total);
    if (*left <= 0) at_end = true;
  }
  *last = at_end;
  if (const void* eof = std::memchr(buf, kDosEof, got_total)) {
    got_total = static_cast<const char*>(eof) - buf;
    *last = true;
  }
  *filled = got_total;
  return true;
}

}  // namespace

FileScanner::FileScanner(const KeywordMatchers& matchers, const ScanSettings& settings,
                         std::function<void()> each_block)
    : matchers_(matchers),
      settings_(settings),
      each_block_(std::move(each_block)),
      scanner_(matchers.For(TextEncoding::kShiftJis), settings.pickup != PickupMode::kFirstLine,
               WantedText(settings.pickup)) {}

FileOutcome FileScanner::Scan(const ListedFile& listed, const LineSink& put,
                              const std::atomic<bool>* cancel) {
  DosFile file;
  long left = 0;
  switch (file.OpenRegular(listed.open_path, &left)) {
    case DosFile::ReadOpen::kOpened:
      break;
    case DosFile::ReadOpen::kNotRegularFile:
      return FileOutcome::kNotRegularFile;
    case DosFile::ReadOpen::kNotFound:
    case DosFile::ReadOpen::kFailed:
      return FileOutcome::kCannotOpen;
  }
  if (left == 0) left = -1;
  const char open = settings_.open_button, close = settings_.close_button;
  scanner_.Reset();
  char* space = scanner_.Space();
  size_t room = settings_.listing ? kListingBytes : HitScanner::SpaceSize();
  size_t filled = 0;
  bool last = false;
  encoding_ = lines_encoding_ = TextEncoding::kShiftJis;
  if (!ReadBlock(&file, space, room, &left, &filled, &last)) return FileOutcome::kReadError;
  encoding_ = EncodingOfText(std::string_view(space, std::min(filled, kDetectionBytes)));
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
  // The first line is all a listing shows and what a hit shows by default;
  // the later reads overwrite it.
  const bool first_line_text = settings_.pickup == PickupMode::kFirstLine;
  const std::string first_line = settings_.listing || first_line_text
                                     ? FirstLineText(std::string_view(space, filled))
                                     : std::string();
  if (settings_.listing) {
    put(ListingLine(open, close, page_name(), page_text(first_line)));
    return FileOutcome::kRead;
  }
  std::string line_start;  // made at the first hit: most files have none
  auto sink = [&](const HitLine& hit) {
    if (line_start.empty()) line_start = HitLineStart(open, close, page_name());
    std::string line = HitResultLine(line_start, close, hit.index,
                                     page_text(first_line_text ? first_line : hit.text));
    if (!first_line_text) line += '\n';
    put(line);
  };
  while (scanner_.Scan(filled, last, sink)) {
    if ((cancel != nullptr && cancel->load(std::memory_order_relaxed)) || Interrupted()) break;
    if (each_block_) each_block_();
    if (!ReadBlock(&file, space, room, &left, &filled, &last)) return FileOutcome::kReadError;
  }
  return FileOutcome::kRead;
}

}  // namespace hx::keyword_finder
