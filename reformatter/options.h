// hxcut's settings: the column width from the configuration file and the
// words of the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reformatter/line_rule.h"

namespace hx::reformatter {

constexpr long kDefaultWidth = 77;
constexpr long kDefaultTabSize = 8;
/// Widths and tab sizes that can be laid out: at least one column, and no more
/// than a signed 16-bit count holds.
constexpr long kSettingMin = 1, kSettingMax = 32767;

struct Settings {
  long width = kDefaultWidth;
  long tab_size = kDefaultTabSize;
  std::string source;     // the source file as given; empty when none
  bool help = false;      // "/?" was given
  LineRuleSettings rule;  // "rule=" and "hang=", then "/R" and "/H"
  std::string bad_word;   // the first "/R" or "/H" word with a value it does not take
};

/// Applies one configuration line (as read, at most 127 characters, perhaps
/// with its "\n") to the settings: leading bytes 0x20 and below are skipped,
/// and "width=" (blind to case) sets the width to the number after it;
/// "rule=" takes "classic" or "jlreq", "hang=" takes "on" or "off" (values
/// blind to case; any other value changes nothing).
void ApplyConfigLine(std::string_view line, Settings* settings);

/// Reads "width=" lines from the configuration file; a file that cannot be
/// opened leaves the width as it is.
void ReadConfiguration(const std::string& dos_path, Settings* settings);

/// Applies the command-line words in order: "/W" and "/T" with a number, "/?"
/// for help, "/R" and "/H" with a value as "rule=" and "hang=" take (any
/// other value is kept in bad_word), "/" with anything else ignored, any
/// other word the source file.
void ApplyWords(const std::vector<std::string>& words, Settings* settings);

/// True when the help text is to be shown instead of a run.
bool WantsHelp(const std::vector<std::string>& words, const Settings& settings);

/// True when the width and the tab size are both within kSettingMin..kSettingMax.
bool SettingsInRange(const Settings& settings);

}  // namespace hx::reformatter
