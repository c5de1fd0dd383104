// Configuration reading of the keyword finder.
#include "keyword_finder/finder_settings.h"

#include <algorithm>

#include "config_file.h"
#include "config_path.h"
#include "env.h"
#include "text.h"
#include "text_util.h"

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

// A thread count from 1 to 999; 0 for anything else.
int ParseThreads(std::string_view text) {
  if (text.empty() || text.size() > 3) return 0;
  int count = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    count = count * 10 + (c - '0');
  }
  return count;
}

// Applies configuration lines one after another (without their "\n");
// from the hundredth binding line on, the rest of the file counts for nothing.
class FinderConfigLines {
 public:
  explicit FinderConfigLines(FinderSettings* settings) : settings_(settings) {}

  // A piece of a line, with its "\n" when it ends the line.
  void Apply(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (stopped_ || line.starts_with(';')) return;
    if (line.starts_with('.')) {
      stopped_ = ++binding_lines_ >= kBindingLinesMax;
      return;
    }
    // The result page name is its own key, followed by one character that is
    // skipped unread. An empty name would match every line, so the default
    // name stands for it.
    std::string result_key = EffectiveResultName(*settings_);
    if (StartsWithFold(line, result_key)) {
      size_t value_start = std::min(line.size(), result_key.size() + 1);
      settings_->result_name = TakeValue(line.substr(value_start));
    } else if (StartsWithFold(line, "hxfk=")) {
      settings_->reference_name = TakeValue(line.substr(5));
    } else if (StartsWithFold(line, "hxnav=")) {
      settings_->viewer_program = TakeValue(line.substr(6));
    } else if (StartsWithFold(line, "hxfk_threads=")) {
      settings_->threads = ParseThreads(TakeValue(line.substr(13)));
    } else if (StartsWithFold(line, "button=")) {
      if (line.size() >= 9) {
        settings_->open_button = line[7];
        settings_->close_button = line[8];
      }
    }
  }

 private:
  FinderSettings* settings_;
  int binding_lines_ = 0;
  bool stopped_ = false;
};

}  // namespace

std::string EffectiveResultName(const FinderSettings& settings) {
  return settings.result_name.empty() ? std::string(kDefaultResultName) : settings.result_name;
}

void ApplyFinderConfig(std::string_view text, FinderSettings* settings) {
  FinderConfigLines lines(settings);
  ForEachConfigPiece(text, kConfigPieceChars, [&](std::string_view piece) { lines.Apply(piece); });
}

void LoadFinderConfig(FinderSettings* settings) {
  FinderConfigLines lines(settings);
  ReadConfigLines(ConfigPathOrDefault(), kConfigPieceChars, [&](std::string_view piece) {
    lines.Apply(piece);
    ApplyEncodingConfigLine(piece);
  });
  if (std::optional<std::string> threads = GetEnvironment("HXFK_THREADS")) {
    if (int count = ParseThreads(*threads); count > 0) settings->threads = count;
  }
}

}  // namespace hx::keyword_finder
