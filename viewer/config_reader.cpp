// The viewer's reading of the configuration file.
#include "viewer/config_reader.h"

#include <string>

#include "config_file.h"
#include "text.h"
#include "text_util.h"

namespace hx::viewer {
namespace {

// NUL is not skipped. The high range also takes a UTF-8 byte-order mark (EF BB BF) off the start
// of a line.
bool IsSkippedLeadingByte(unsigned char c) { return (c >= 0x01 && c <= 0x20) || c >= 0x80; }

// Sets `setting` to `value` when it fits the 64-byte setting.
void SetValue(std::string& setting, std::string_view value) {
  // The comparison is strict, so a 64-byte value is refused and the setting keeps what it had.
  if (value.size() < kSettingCapacity) setting = std::string(value);
}

void AddBinding(std::string_view line, ViewerConfig& config) {
  // Once the table is full, later bindings are dropped. A repeated extension is not merged but
  // takes a place of its own.
  if (static_cast<int>(config.bindings.size()) >= kBindingsMax) return;
  if (std::optional<ExtensionBinding> binding = ParseExtensionBinding(line))
    config.bindings.push_back(std::move(*binding));
}

// The caller has matched "menu", so substr(4) is in range. The value starts at offset 6 whatever
// stands at offset 5: "menu3=x" and "menu3 x" both set slot 3.
void SetCustomCommand(std::string_view line, ViewerConfig& config) {
  const long slot = ParseCInt(line.substr(4));
  // The length test keeps substr(6) from throwing: "menu3" is refused, while "menu3=" has exactly
  // 6 characters and empties its slot.
  if (slot < 0 || slot >= kCustomCommands || line.size() < 6) return;
  SetValue(config.custom_commands[slot], line.substr(6));
}

// "on" as the value of a switch, blind to case, blanks after it allowed.
bool IsOn(std::string_view value) {
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
    value.remove_suffix(1);
  }
  return EqualsFold(value, "on");
}

// The settings for the full terminal; true when the line is one of them.
bool ApplyTerminalSetting(std::string_view line, ViewerConfig& config) {
  constexpr std::string_view kMouse = "mouse=", kStatus = "status=", kNumber = "number=",
                             kWrap = "wrap=";
  if (StartsWithFold(line, kMouse)) {
    config.mouse = IsOn(line.substr(kMouse.size()));
  } else if (StartsWithFold(line, kStatus)) {
    config.status_line = IsOn(line.substr(kStatus.size()));
  } else if (StartsWithFold(line, kNumber)) {
    config.line_numbers = IsOn(line.substr(kNumber.size()));
  } else if (StartsWithFold(line, kWrap)) {
    config.wrap = IsOn(line.substr(kWrap.size()));
  } else if (StartsWithFold(line, kPageLimitKey)) {
    // A limit that does not parse leaves the old one, yet the line still counts as handled.
    if (std::optional<PageLimit> limit = ParsePageLimit(line.substr(kPageLimitKey.size()))) {
      config.page_limit = *limit;
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The first key that matches ends the work on the line, even when its value is refused. The "=" is
// part of a key such as "editor=", so that key does not catch "editor_tag=+".
void ApplyConfigLine(std::string_view piece, ViewerConfig& config) {
  std::string_view line = piece.substr(0, piece.find('\n'));
  size_t start = 0;
  while (start < line.size() && IsSkippedLeadingByte(static_cast<unsigned char>(line[start]))) {
    ++start;
  }
  line.remove_prefix(start);
  // The test of line[0] at the end needs at least one character.
  if (line.empty()) return;

  struct ValueKey {
    std::string_view key;
    std::string ViewerConfig::*setting;
  };
  // In the order the keys are compared; "button=" stands between them.
  static constexpr ValueKey kBefore[] = {{"editor=", &ViewerConfig::editor_command},
                                         {"editor_tag=", &ViewerConfig::editor_tag},
                                         {"hxplus=", &ViewerConfig::stock_page},
                                         {"hxnav=", &ViewerConfig::viewer_program}};
  for (const ValueKey& k : kBefore) {
    if (StartsWithFold(line, k.key)) {
      SetValue(config.*k.setting, line.substr(k.key.size()));
      return;
    }
  }
  if (StartsWithFold(line, "button=")) {
    // The key takes offsets 0 to 6, so the two button bytes at 7 and 8 need a length of 9. A
    // shorter line changes neither.
    if (line.size() >= 9) {
      config.open_button = line[7];
      config.close_button = line[8];
    }
    return;
  }
  if (StartsWithFold(line, "tag_editor=")) {
    SetValue(config.tag_editor, line.substr(11));
    return;
  }
  if (StartsWithFold(line, "url=")) {
    SetValue(config.url_command, line.substr(4));
    return;
  }
  if (StartsWithFold(line, "loop=")) {
    // The reverse of IsOn: a value that does not begin with "off", even an empty one, turns the
    // loop on.
    config.session_loop = !StartsWithFold(line.substr(5), "off");
    return;
  }
  if (StartsWithFold(line, "menu")) {
    SetCustomCommand(line, config);
    return;
  }
  if (ApplyTerminalSetting(line, config)) return;
  if (line[0] == '.') AddBinding(line, config);
}

void ReadConfiguration(ViewerConfig& config) {
  // Each piece goes to both readers, whatever the first one made of it.
  ReadConfigLines(config.config_path, kConfigPieceChars, [&](std::string_view piece) {
    ApplyConfigLine(piece, config);
    ApplyEncodingConfigLine(piece);
  });
}

}  // namespace hx::viewer
