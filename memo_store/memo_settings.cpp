// hxplus's keys in the configuration file and its command-line words.
#include "memo_store/memo_settings.h"

#include <algorithm>

#include "config_file.h"
#include "config_path.h"
#include "text.h"
#include "text_util.h"

namespace hx::memo_store {

namespace {

// Compared as unsigned, or the bytes from 0x80 up of a Japanese path would be negative where char
// is signed and end the value.
bool IsBelowBlank(char c) { return static_cast<unsigned char>(c) < 0x20; }

// A missing button character keeps the one set so far.
void SetButtons(std::string_view chars, MemoSettings& settings) {
  if (chars.size() >= 1) settings.open_button = chars[0];
  if (chars.size() >= 2) settings.close_button = chars[1];
}

// The file word up to its first control byte. A word holding a blank was
// handed over as one argument (the viewer does so with a page path that holds
// one), so the blank belongs to the name; a Japanese name stays whole.
std::string CutAtControlByte(std::string_view word) {
  size_t end = 0;
  while (end < word.size() && static_cast<unsigned char>(word[end]) >= 0x20) ++end;
  return std::string(word.substr(0, end));
}

}  // namespace

void ApplyMemoConfigLine(std::string_view line, MemoSettings& settings) {
  std::string_view rest = ConfigLineStart(line);
  if (rest.empty() || rest.front() == ';') return;

  constexpr std::string_view kIndex = "hxplus=";
  constexpr std::string_view kStyle = "hxstyle=";
  constexpr std::string_view kButton = "button=";
  if (StartsWithFold(rest, kIndex)) {
    std::string_view value = rest.substr(kIndex.size());
    settings.index_path =
        std::string(value.begin(), std::find_if(value.begin(), value.end(), IsBelowBlank));
  } else if (StartsWithFold(rest, kStyle)) {
    if (rest.size() > kStyle.size()) settings.index_style = rest[kStyle.size()];
  } else if (StartsWithFold(rest, kButton)) {
    SetButtons(rest.substr(kButton.size()), settings);
  }
}

bool ReadMemoConfig(MemoSettings& settings) {
  settings.config_path = ConfigPathOrDefault();
  return ReadConfigLines(settings.config_path, kConfigPieceChars, [&](std::string_view line) {
    ApplyMemoConfigLine(line, settings);
    ApplyEncodingConfigLine(line);
  });
}

MemoCommand ParseMemoCommandLine(const std::vector<std::string>& words, MemoSettings& settings) {
  MemoCommand command;
  command.help = words.empty();
  for (const std::string& raw : words) {
    std::string_view word = raw;
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    if (word.empty()) continue;
    if (word.front() != '/') {
      command.file = CutAtControlByte(word);
      continue;
    }
    char option = word.size() > 1 ? word[1] : '\0';
    std::string_view value = word.substr(std::min<size_t>(2, word.size()));
    if (option == '?') {
      command.help = true;
    } else if (option == 'S' || option == 's') {
      if (!value.empty()) settings.index_style = value[0];
    } else if (option == 'B' || option == 'b') {
      SetButtons(value, settings);
    } else if (option == '\\') {
      value = value.substr(0, value.find(' '));
      // "/\" without a name names no sub box.
      if (!value.empty()) command.sub_box = "\\" + std::string(value);
    }
  }
  return command;
}

}  // namespace hx::memo_store
