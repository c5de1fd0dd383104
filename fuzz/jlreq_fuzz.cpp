// hxcut's jlreq line breaking on any text. Input: width and tab size (one
// byte each), a chunk size, a byte choosing hanging, then the text. Checks,
// in Shift-JIS and UTF-8: feeding in chunks gives what the whole text gives;
// every byte but blanks, tabs and line ends is kept, in order; no line end
// falls inside a cluster; and no line passes the width, by more than one
// column when hanging, unless it holds a single cluster.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "reformatter/reformat.h"
#include "text.h"
#include "text_cluster.h"

namespace {

using hx::TextEncoding;
using hx::reformatter::LineRule;
using hx::reformatter::LineRuleSettings;

std::string Ink(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') out.push_back(c);
  }
  return out;
}

// The positions in the ink of `text` (its bytes but blanks, tabs and line
// ends) where a cluster of `text` begins, walked line by line.
std::vector<bool> ClusterStarts(TextEncoding encoding, std::string_view text) {
  std::vector<bool> starts;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t line_end = std::min(text.size(), text.find('\n', pos));
    const std::string_view line = text.substr(0, line_end);
    while (pos < line_end) {
      const size_t length = std::max<size_t>(1, hx::ClusterLength(encoding, line, pos));
      for (size_t k = 0; k < length; ++k) {
        const char c = text[pos + k];
        if (c != ' ' && c != '\t') starts.push_back(k == 0);
      }
      pos += length;
    }
    ++pos;
  }
  starts.push_back(true);
  return starts;
}

void CheckEncoding(TextEncoding encoding, std::string_view text, int width, int tab, size_t chunk,
                   bool hang) {
  using hx::fuzz::Check;
  const LineRuleSettings rule{LineRule::kJlreq, hang};
  const std::string whole = hx::reformatter::ReformatText(text, width, tab, encoding, rule);
  std::string chunked;
  hx::reformatter::Reformatter reformatter(width, tab, &chunked, "\n", encoding, rule);
  for (size_t pos = 0; pos < text.size(); pos += chunk) reformatter.Feed(text.substr(pos, chunk));
  reformatter.Finish();
  Check(chunked == whole, "chunked feeding gives the same result");
  Check(Ink(whole) == Ink(text), "every byte but blanks, tabs and line ends is kept, in order");

  // A line end the layout made (not one of the text's, which the joined
  // lines lose) stands where a cluster of the joined text begins. Only the
  // joined paragraph is known here, so this is checked on texts of one line.
  if (text.find('\n') == std::string_view::npos) {
    const std::vector<bool> starts = ClusterStarts(encoding, text);
    size_t ink = 0;
    for (char c : whole) {
      if (c == '\n') Check(ink < starts.size() && starts[ink], "no line end inside a cluster");
      if (c != ' ' && c != '\t' && c != '\n') ++ink;
    }
  }
  const size_t allowed = static_cast<size_t>(width) + (hang ? 1 : 0);
  size_t pos = 0;
  while (pos <= whole.size()) {
    const size_t end = std::min(whole.size(), whole.find('\n', pos));
    const std::string_view line = std::string_view(whole).substr(pos, end - pos);
    // Tabs are expanded in the output: blanks count one column each.
    const bool single = hx::ClusterLength(encoding, line, 0) == line.size() ||
                        line.find_first_not_of(' ') == std::string_view::npos;
    if (line.find('\t') == std::string_view::npos && !single)
      Check(hx::TextWidth(encoding, line) <= allowed, "no line passes the width");
    pos = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::string_view input = hx::fuzz::AsText(data, size);
  const int width = 1 + static_cast<unsigned char>(input[0]) % 60;
  const int tab = 1 + static_cast<unsigned char>(input[1]) % 16;
  const size_t chunk = 1 + static_cast<unsigned char>(input[2]);
  const bool hang = (static_cast<unsigned char>(input[3]) & 1) != 0;
  std::string_view text = input.substr(4);
  CheckEncoding(TextEncoding::kUtf8, text, width, tab, chunk, hang);
  CheckEncoding(TextEncoding::kShiftJis, text, width, tab, chunk, hang);
  CheckEncoding(TextEncoding::kShiftJis, hx::fuzz::WellFormedSjis(text), width, tab, chunk, hang);
  return 0;
}
