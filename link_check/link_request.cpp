// hxlink's command line and configuration.
#include "link_check/link_request.h"

#include "common/config_file.h"
#include "common/config_path.h"
#include "common/text_util.h"

namespace hx::link_check {
namespace {

// A value runs to the end of its line; blanks and control bytes at its end
// are not part of it.
std::string ValueOf(std::string_view rest) {
  size_t end = rest.size();
  while (end > 0 && static_cast<unsigned char>(rest[end - 1]) <= 0x20) --end;
  return std::string(rest.substr(0, end));
}

}  // namespace

void ApplyHxlinkConfigLine(std::string_view line, HxlinkSettings* settings) {
  constexpr std::string_view kOutputKey = "hxlink.hpt=", kViewerKey = "hxnav=",
                             kButtonKey = "button=";
  if (line.starts_with(';')) return;
  if (line.starts_with('.')) {
    std::vector<ExtensionBinding>& bindings = settings->link.bindings;
    if (static_cast<int>(bindings.size()) >= kBindingsMax) return;
    if (std::optional<ExtensionBinding> binding = ParseExtensionBinding(line))
      bindings.push_back(std::move(*binding));
  } else if (StartsWithFold(line, kOutputKey)) {
    const std::string value = ValueOf(line.substr(kOutputKey.size()));
    if (!value.empty()) settings->output_page = value;
  } else if (StartsWithFold(line, kViewerKey)) {
    settings->link.viewer_program = ValueOf(line.substr(kViewerKey.size()));
  } else if (StartsWithFold(line, "url=")) {
    settings->link.url_command = ValueOf(line.substr(4));
  } else if (StartsWithFold(line, kButtonKey)) {
    if (line.size() >= kButtonKey.size() + 2) {
      settings->link.open_button = line[kButtonKey.size()];
      settings->link.close_button = line[kButtonKey.size() + 1];
    }
  }
}

HxlinkSettings LoadHxlinkSettings() {
  HxlinkSettings settings;
  ReadConfigLines(ConfigPathOrDefault(), kWholeLines, [&](std::string_view line) {
    ApplyHxlinkConfigLine(line.substr(0, line.find('\n')), &settings);
  });
  return settings;
}

LinkRequest ParseLinkWords(const std::vector<std::string>& words) {
  LinkRequest request;
  if (!words.empty() && EqualsFold(words[0], "/B")) {
    request.links_here = true;
    if (words.size() < 2 || words[1].empty()) {
      request.usage_error = true;
      return request;
    }
    request.page = words[1];
    if (words.size() >= 3) request.start = words[2];
    return request;
  }
  request.start = words.empty() ? kDefaultStartPage : words[0];
  if (words.size() >= 2) request.output = words[1];
  return request;
}

}  // namespace hx::link_check
