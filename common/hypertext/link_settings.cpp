// The viewer's keys that decide what a button opens.
#include "link_settings.h"

#include "text_util.h"

namespace hx {

// Sorts a configuration line by how it begins and stores its value in the settings, trimming only
// the end of keyed values.
std::string ConfigValueOf(std::string_view rest) {
  // The unsigned cast keeps CP932 bytes from 0x80 up, which a signed char would make negative and
  // trim.
  size_t end = rest.size();
  while (end > 0 && static_cast<unsigned char>(rest[end - 1]) <= 0x20) --end;
  return std::string(rest.substr(0, end));
}

bool ApplyLinkConfigLine(std::string_view line, LinkSettings* settings) {
  constexpr std::string_view kViewerKey = "hxnav=", kButtonKey = "button=", kUrlKey = "url=";
  if (line.starts_with(';')) return false;
  if (line.starts_with('.')) {
    std::vector<ExtensionBinding>& bindings = settings->bindings;
    // With the list full, or a binding that does not parse, the line still counts as handled.
    if (static_cast<int>(bindings.size()) >= kBindingsMax) return true;
    if (std::optional<ExtensionBinding> binding = ParseExtensionBinding(line))
      bindings.push_back(std::move(*binding));
    return true;
  }
  if (StartsWithFold(line, kViewerKey)) {
    settings->viewer_program = ConfigValueOf(line.substr(kViewerKey.size()));
  } else if (StartsWithFold(line, kUrlKey)) {
    settings->url_command = ConfigValueOf(line.substr(kUrlKey.size()));
  } else if (StartsWithFold(line, kButtonKey)) {
    // Both characters are needed: "button=[]" sets "[" and "]", while "button=[" changes neither.
    if (line.size() >= kButtonKey.size() + 2) {
      settings->open_button = line[kButtonKey.size()];
      settings->close_button = line[kButtonKey.size() + 1];
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace hx
