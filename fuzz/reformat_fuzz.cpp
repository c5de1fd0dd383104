// hxcut's reformatting on any text. Input: width and tab size (one byte
// each), a chunk size, then the text. Checks: feeding in chunks gives what
// the whole text gives, and so does feeding its bytes as a file holds them
// (CR LF line ends) in chunks; no byte is lost or added but blanks and line ends;
// no output line is wider than a break allows; and on well-formed Shift-JIS
// no line ends inside a double-byte character; in UTF-8 and in EUC-JP (read
// through UTF-8 and written back) every byte is kept and no character split,
// and each kind of vector scan (the UTF-8 map among them) gives the result
// of the narrowest.
#include <algorithm>
#include <string>
#include <vector>

#include "dos_text.h"
#include "file_text.h"
#include "fuzz/fuzz_support.h"
#include "reformatter/reformat.h"
#include "scan_vectors.h"
#include "text.h"

namespace {

// The bytes that the layout does not make or take: all but blanks, tabs and
// line ends (a tab becomes blanks, unless a lead byte takes it as its second).
std::string Ink(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') out.push_back(c);
  }
  return out;
}

// Columns of an output line: a lead byte and the byte after it count two.
long Columns(std::string_view line) {
  long columns = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (hx::IsSjisLead(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) ++i, ++columns;
    ++columns;
  }
  return columns;
}

// `text` fed in chunks; with `dos`, as a file's own bytes (no Ctrl+Z in them).
std::string Reformat(std::string_view text, int width, int tab, size_t chunk, bool dos = false) {
  std::string out;
  hx::reformatter::Reformatter reformatter(width, tab, &out);
  for (size_t pos = 0; pos < text.size(); pos += chunk) {
    const std::string_view piece = text.substr(pos, chunk);
    dos ? reformatter.FeedDos(piece) : reformatter.Feed(piece);
  }
  reformatter.Finish();
  return out;
}

void CheckText(std::string_view text, int width, int tab, size_t chunk, bool well_formed) {
  using hx::fuzz::Check;
  std::string whole = hx::reformatter::ReformatText(text, width, tab);
  Check(Reformat(text, width, tab, chunk) == whole, "chunked feeding gives the same result");
  for (const std::string& raw : {std::string(text), hx::DosTextEncode(text)}) {
    const std::string_view before_eof = std::string_view(raw).substr(0, raw.find(hx::kDosEof));
    Check(Reformat(before_eof, width, tab, chunk, true) ==
              hx::reformatter::ReformatText(hx::DosTextDecode(before_eof), width, tab),
          "a file's bytes fed in chunks give what their text-mode reading gives");
  }
  Check(Ink(whole) == Ink(text), "every byte but blanks and line ends is kept, in order");
  // A character begun in the last column, a tab from there and one hung
  // character may pass the width.
  const long widest = width - 1 + std::max(tab, 2) + 2;
  size_t pos = 0;
  while (pos <= whole.size()) {
    size_t end = whole.find('\n', pos);
    if (end == std::string::npos) end = whole.size();
    std::string_view line = std::string_view(whole).substr(pos, end - pos);
    Check(Columns(line) <= widest, "no line wider than a break allows");
    if (well_formed) Check(!hx::fuzz::EndsInsideCharacter(line), "no split character");
    pos = end + 1;
  }
}

// A rewrite never splits a character: no line end or blank of `out` stands
// between two bytes of a multi-byte character of `text` (each walked line by
// line with `length`), counted in the bytes both keep.
template <typename CharLength>
void CheckNoSplit(std::string_view text, std::string_view out, CharLength length,
                  const char* what) {
  using hx::fuzz::Check;
  std::vector<bool> inside;  // by ink position: strictly inside a character
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') {
      ++i;
      continue;
    }
    const size_t line_end = std::min(text.size(), text.find('\n', i));
    const size_t n = std::max<size_t>(1, length(text.substr(0, line_end), i));
    inside.push_back(false);
    for (size_t k = 1; k < n; ++k) inside.push_back(true);
    i += n;
  }
  inside.push_back(false);
  size_t ink = 0;
  for (char c : out) {
    if (c == ' ' || c == '\t' || c == '\n') {
      Check(ink < inside.size() && !inside[ink], what);
    } else {
      ++ink;
    }
  }
}

// UTF-8 and EUC-JP (read through UTF-8 and written back): every byte but
// blanks and line ends is kept, no character is split.
void CheckOtherEncodings(std::string_view text, int width, int tab) {
  using hx::fuzz::Check;
  const std::string utf8_out =
      hx::reformatter::ReformatText(text, width, tab, hx::TextEncoding::kUtf8);
  // As a file's bytes, CR LF and all, under each vector kind and the narrowest.
  const auto as_file = [&](hx::ScanVectors vectors) {
    hx::SetScanVectorsForTesting(vectors);
    std::string out;
    hx::reformatter::Reformatter reformatter(width, tab, &out, "\r\n", hx::TextEncoding::kUtf8);
    reformatter.FeedDos(text);
    reformatter.Finish(true);
    return out;
  };
  const std::string walked = as_file(hx::SupportedScanVectors().front());
  for (const hx::ScanVectors vectors : hx::SupportedScanVectors())
    Check(as_file(vectors) == walked, "UTF-8: every vector kind breaks as the narrowest");
  hx::SetScanVectorsForTesting(hx::SupportedScanVectors().back());
  Check(Ink(utf8_out) == Ink(text), "UTF-8: every byte but blanks and line ends is kept");
  CheckNoSplit(
      text, utf8_out,
      [](std::string_view s, size_t i) { return hx::CharLength(hx::TextEncoding::kUtf8, s, i); },
      "UTF-8: no line end or blank inside a character");
  const std::string euc_out = hx::Utf8ToEucJp(hx::reformatter::ReformatText(
      hx::FileTextToUtf8(hx::FileEncoding::kEucJp, text), width, tab, hx::TextEncoding::kUtf8));
  Check(Ink(euc_out) == Ink(text), "EUC-JP: every byte but blanks and line ends is kept");
  CheckNoSplit(
      text, euc_out, [](std::string_view s, size_t i) { return hx::EucJpCharLength(s, i); },
      "EUC-JP: no line end or blank inside a character");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::string_view input = hx::fuzz::AsText(data, size);
  const int width = 1 + static_cast<unsigned char>(input[0]) % 100;
  const int tab = 1 + static_cast<unsigned char>(input[1]) % 16;
  const size_t chunk = 1 + static_cast<unsigned char>(input[2]);
  std::string_view text = input.substr(3);
  CheckText(text, width, tab, chunk, false);
  CheckText(hx::fuzz::WellFormedSjis(text), width, tab, chunk, true);
  CheckOtherEncodings(text, width, tab);
  return 0;
}
