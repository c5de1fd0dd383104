// Configuration reading of the keyword finder.
#include "keyword_finder/finder_settings.h"

#include "common/config_path.h"
#include "common/dos_file.h"
#include "common/text_util.h"

namespace hx::keyword_finder {
namespace {

constexpr int kBindingLinesMax = 100;

// A configured value ends at a blank, a control byte or any byte from 0x80 on.
std::string TakeValue(std::string_view rest) {
  size_t end = 0;
  while (end < rest.size()) {
    unsigned char c = rest[end];
    if (c <= 0x20 || c == 0x7F || c >= 0x80) break;
    ++end;
  }
  return std::string(rest.substr(0, end));
}

}  // namespace

std::string EffectiveResultName(const FinderSettings& settings) {
  return settings.result_name.empty() ? std::string(kDefaultResultName) : settings.result_name;
}

void ApplyFinderConfig(std::string_view text, FinderSettings* settings) {
  int binding_lines = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;

    if (line.starts_with(';')) continue;
    if (line.starts_with('.')) {
      if (++binding_lines >= kBindingLinesMax) return;
      continue;
    }
    // The result page name is its own key, followed by one character that is
    // skipped unread. An empty name would match every line, so the default
    // name stands for it.
    std::string result_key = EffectiveResultName(*settings);
    if (StartsWithFold(line, result_key)) {
      size_t value_start = std::min(line.size(), result_key.size() + 1);
      settings->result_name = TakeValue(line.substr(value_start));
    } else if (StartsWithFold(line, "hxfk=")) {
      settings->reference_name = TakeValue(line.substr(5));
    } else if (StartsWithFold(line, "hxnav=")) {
      settings->viewer_program = TakeValue(line.substr(6));
    } else if (StartsWithFold(line, "button=")) {
      if (line.size() >= 9) {
        settings->open_button = line[7];
        settings->close_button = line[8];
      }
    }
  }
}

void LoadFinderConfig(FinderSettings* settings) {
  std::optional<std::string> path = ConfigPathFromEnvironment();
  if (!path || path->empty()) return;
  TextReader reader;
  if (!reader.Open(*path)) return;
  std::string text, piece;
  while (reader.ReadPiece(&piece, 4096)) text += piece;
  reader.Close();
  ApplyFinderConfig(text, settings);
}

}  // namespace hx::keyword_finder
