// The viewer's page limits.
#include "page_limit.h"

#include <cstring>
#include <limits>
#include <vector>

#include "config_path.h"
#include "console.h"
#include "dos_file.h"
#include "dos_text.h"
#include "text_util.h"

namespace hx {
namespace {

constexpr size_t kPieceChars = 255;
constexpr size_t kMeasureBlock = 1 << 16;
constexpr char kHitAnyKey[] = "---------- Hit any key :";
constexpr long long kKilobyte = 1024;
// More kilobytes than this would overflow the byte count: taken as no limit.
constexpr long long kKilobytesMax = std::numeric_limits<long long>::max() / kKilobyte;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// After blanks are cut from both ends, each byte left must be a digit, so a sign, a unit or an
// inner blank rejects the whole value: " 64 \r" gives 65536 bytes, "-5" and "12kb" give nothing.
std::optional<PageLimit> ParsePageLimit(std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  long long kilobytes = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    // Below the cap, ten times the number plus a digit still fits a long long, as the cap is about
    // 1/1024 of its range. From the cap on, further digits hold the number there, so a value of
    // any length ends as no limit instead of overflowing.
    kilobytes = kilobytes < kKilobytesMax ? kilobytes * 10 + (c - '0') : kKilobytesMax;
  }
  PageLimit limit;
  limit.configured = true;
  limit.lines_max = -1;
  limit.kilobytes_shown = kilobytes;
  limit.bytes_max = (kilobytes == 0 || kilobytes >= kKilobytesMax) ? -1 : kilobytes * kKilobyte;
  return limit;
}

PageLimit ReadPageLimit(const std::string& config_path) {
  PageLimit limit;
  TextReader reader;
  if (!reader.Open(config_path)) return limit;
  std::string piece;
  while (reader.ReadPiece(&piece, kPieceChars)) {
    std::string_view line = piece;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    // The key includes its "=", so a line with a blank before that sign is passed over.
    if (!StartsWithFold(line, kPageLimitKey)) continue;
    // An invalid value leaves what an earlier line set; a valid one replaces the whole struct, the
    // line limit included.
    if (std::optional<PageLimit> set = ParsePageLimit(line.substr(kPageLimitKey.size()))) {
      limit = *set;
    }
  }
  reader.Close();
  return limit;
}

bool PageFits(const PageLimit& limit, long long bytes, long long lines) {
  return (limit.bytes_max < 0 || bytes <= limit.bytes_max) &&
         (limit.lines_max < 0 || lines <= limit.lines_max);
}

std::string PageLimitNote(const std::string& page, long long bytes, long long lines,
                          const PageLimit& limit) {
  if (PageFits(limit, bytes, lines)) return std::string();
  // Rounded up, so that a page just over the limit shows a larger number than it: 204801 bytes
  // against pagelimit=200 read as 201 KB.
  std::string note = "-" + page + "- holds " + std::to_string((bytes + kKilobyte - 1) / kKilobyte) +
                     " KB in " + std::to_string(lines) + " lines: ";
  if (limit.configured) {
    note += "more than the viewer's pagelimit=" + std::to_string(limit.kilobytes_shown) + ".";
  } else {
    note += "more than the viewer shows (64 KB, " + std::to_string(limit.lines_max) + " lines).";
  }
  note += "\nA line pagelimit=N in the configuration file lets it show N KB (0: no limit).\n";
  return note;
}

namespace {

// Bytes on disk and lines as the page loading counts them: the text ends at
// a Ctrl+Z, a last line without line end counts, an empty text is one line.
bool MeasurePage(const std::string& page_path, long long* bytes, long long* lines) {
  DosFile file;
  if (!file.Open(page_path, DosFile::Mode::kRead)) return false;
  *bytes = file.Size();
  long long line_ends = 0;
  bool text_after_last_end = false;
  bool ended = false;
  std::vector<char> block(kMeasureBlock);
  while (!ended) {
    const long got = file.Read(block.data(), block.size());
    if (got <= 0) break;
    size_t size = static_cast<size_t>(got);
    if (const void* eof = std::memchr(block.data(), kDosEof, size)) {
      size = static_cast<size_t>(static_cast<const char*>(eof) - block.data());
      ended = true;
    }
    // A Ctrl+Z as the first byte of a block leaves no text in it: the flag from the block before
    // must stand, and block[size - 1] would lie outside the block.
    if (size == 0) continue;
    line_ends += static_cast<long long>(CountLineFeeds(block.data(), size));
    // Overwritten by each block, so in the end it speaks of the last byte of the text: "a\nb" has
    // one line end and text after it, 2 lines; "a\n" has 1.
    text_after_last_end = block[size - 1] != '\n';
  }
  (void)file.Close();  // only read: its close loses nothing
  *lines = line_ends + (text_after_last_end || line_ends == 0 ? 1 : 0);
  return true;
}

}  // namespace

bool WarnIfPageTooBigForViewer(const std::string& page_path) {
  long long bytes = 0, lines = 0;
  // A page that cannot be opened is reported as fitting, with no message and no wait.
  if (!MeasurePage(page_path, &bytes, &lines)) return true;
  const std::string note =
      PageLimitNote(page_path, bytes, lines, ReadPageLimit(ConfigPathOrDefault()));
  if (note.empty()) return true;
  ConsoleWrite(note);
  ConsoleWrite(kHitAnyKey);
  // Flushed before the read blocks, so that the prompt is out while the user is waited for; which
  // key comes makes no difference.
  ConsoleFlush();
  ConsoleReadChar();
  ConsoleWrite("\n");
  return false;
}

}  // namespace hx
