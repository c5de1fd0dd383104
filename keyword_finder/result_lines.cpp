// Result page lines.
#include "keyword_finder/result_lines.h"

#include <charconv>
#include <cstring>

#include "dos_text.h"
#include "listed_name.h"
#include "sjis.h"

namespace hx::keyword_finder {
namespace {

constexpr size_t kFirstLineCharsMax = 255;

}  // namespace

std::string FirstLineText(std::string_view data) {
  // Decode the line as text mode reads it: CR LF is one "\n"; a lone CR stays.
  size_t lf = data.find('\n');
  std::string line = DosTextDecode(lf == std::string_view::npos ? data : data.substr(0, lf + 1));
  if (line.empty()) return "---No first line !!\n";
  if (line.size() <= kFirstLineCharsMax && line.ends_with('\n')) return line;
  if (line.size() > kFirstLineCharsMax) {
    // Only 255 characters are read, and the last of them makes way for "\n".
    line.resize(SjisCutPoint(line, kFirstLineCharsMax - 1));
  } else {
    size_t last = line.size() - 1;
    if (SjisKindAt(line, last) == SjisByteKind::kTrail) --last;
    line.resize(last);
  }
  return line + '\n';
}

std::string ListingLine(char open, char close, std::string_view name, std::string_view first_line) {
  std::string line;
  line += open;
  line += ListedName(name, open, close);
  line += close;
  line += ' ';
  line += first_line;
  return line;
}

std::string HitResultLine(char open, char close, std::string_view name, long line_index,
                          std::string_view text) {
  return HitResultLine(HitLineStart(open, close, name), close, line_index, text);
}

std::string HitLineStart(char open, char close, std::string_view name) {
  // Made once per file with a hit: a bare name is copied straight in.
  std::string start;
  start.reserve(name.size() + 4);
  start += open;
  AppendListedName(&start, name, open, close);
  start += " -\\";
  return start;
}

std::string HitResultLine(std::string_view start, char close, long line_index,
                          std::string_view text) {
  std::string line;
  AppendHitResultLine(&line, start, close, line_index, text);
  return line;
}

void AppendHitResultLine(std::string* line, std::string_view start, char close, long line_index,
                         std::string_view text) {
  char number[24];
  const size_t digits =
      static_cast<size_t>(std::to_chars(number, number + sizeof number, line_index).ptr - number);
  // One allocation at most (the text's line end may still be added after
  // it), and the pieces copied into place.
  const size_t from = line->size();
  const size_t added = start.size() + digits + 2 + text.size();
  line->reserve(from + added + 1);
  line->resize(from + added);
  char* at = line->data() + from;
  std::memcpy(at, start.data(), start.size());
  at += start.size();
  std::memcpy(at, number, digits);
  at += digits;
  *at++ = close;
  *at++ = ' ';
  std::memcpy(at, text.data(), text.size());
}

}  // namespace hx::keyword_finder
