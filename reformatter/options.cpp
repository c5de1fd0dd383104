// Reading of hxcut's configuration line and command-line words.
#include "reformatter/options.h"

#include "config_file.h"
#include "text.h"
#include "text_util.h"

namespace hx::reformatter {
namespace {

constexpr size_t kConfigLineChars = 127;
// The equals sign is part of each key, so "rule = jlreq" matches none of them.
constexpr std::string_view kWidthKey = "width=";
constexpr std::string_view kRuleKey = "rule=";
constexpr std::string_view kHangKey = "hang=";

// The value without the line end and blanks after it.
std::string_view TrimEnd(std::string_view value) {
  while (!value.empty() && static_cast<unsigned char>(value.back()) <= 0x20) value.remove_suffix(1);
  return value;
}

// The whole value must match, so the caller trims first where blanks may follow. A refused value
// leaves the rule as it was.
bool ApplyRule(std::string_view value, LineRuleSettings* rule) {
  if (EqualsFold(value, "classic")) {
    rule->rule = LineRule::kClassic;
  } else if (EqualsFold(value, "jlreq")) {
    rule->rule = LineRule::kJlreq;
  } else {
    return false;
  }
  return true;
}

bool ApplyHang(std::string_view value, LineRuleSettings* rule) {
  if (EqualsFold(value, "on")) {
    rule->hang = true;
  } else if (EqualsFold(value, "off")) {
    rule->hang = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ApplyConfigLine(std::string_view line, Settings* settings) {
  line = ConfigLineStart(line);
  // The number is stored unchecked: "width=abc" gives 0, which SettingsInRange refuses later.
  if (StartsWithFold(line, kWidthKey)) settings->width = ParseCInt(line.substr(kWidthKey.size()));
  // Trimming lets "jlreq\r\n" match. The result is dropped, so an unknown value keeps what an
  // earlier line set.
  if (StartsWithFold(line, kRuleKey))
    ApplyRule(TrimEnd(line.substr(kRuleKey.size())), &settings->rule);
  if (StartsWithFold(line, kHangKey))
    ApplyHang(TrimEnd(line.substr(kHangKey.size())), &settings->rule);
}

void ReadConfiguration(const std::string& dos_path, Settings* settings) {
  ReadConfigLines(dos_path, kConfigLineChars, [&](std::string_view line) {
    ApplyConfigLine(line, settings);
    ApplyEncodingConfigLine(line);
  });
}

void ApplyWords(const std::vector<std::string>& words, Settings* settings) {
  if (words.empty()) return;
  // Set before the loop, so that a "/T" word overrides it.
  settings->tab_size = kDefaultTabSize;
  for (const std::string& word : words) {
    if (word.empty() || word[0] != '/') {
      // The last such word wins; an empty one is skipped.
      if (!word.empty()) settings->source = word;
      continue;
    }
    char option = word.size() > 1 ? word[1] : '\0';
    // "/W20" gives the option W and the number "20". A lone "/" is one character long, and
    // substr(2) on it would throw, hence the start at 1.
    std::string_view number = std::string_view(word).substr(word.size() > 1 ? 2 : 1);
    if (option == '?') {
      settings->help = true;
    } else if (option == 'W' || option == 'w') {
      settings->width = ParseCInt(number);
    } else if (option == 'T' || option == 't') {
      settings->tab_size = ParseCInt(number);
    } else if (option == 'R' || option == 'r' || option == 'H' || option == 'h') {
      const bool taken = option == 'R' || option == 'r' ? ApplyRule(number, &settings->rule)
                                                        : ApplyHang(number, &settings->rule);
      // The first refused word stays even when a later one is accepted: "/Rjis /Rjlreq" selects
      // jlreq and keeps "/Rjis".
      if (!taken && settings->bad_word.empty()) settings->bad_word = word;
    }
  }
}

bool WantsHelp(const std::vector<std::string>& words, const Settings& settings) {
  return words.empty() || settings.help || settings.source.empty();
}

// The layout needs both values to be at least 1: its tab expansion takes a remainder by the tab
// size, which zero would break.
bool SettingsInRange(const Settings& settings) {
  auto in_range = [](long v) { return v >= kSettingMin && v <= kSettingMax; };
  return in_range(settings.width) && in_range(settings.tab_size);
}

}  // namespace hx::reformatter
