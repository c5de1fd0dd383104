// hxlink's command line and configuration.
#include "link_check/link_request.h"

#include "config_file.h"
#include "config_path.h"
#include "link_settings.h"
#include "text_util.h"

namespace hx::link_check {

// Turns configuration lines into settings and command words into a request. A line is offered to
// the link settings first and tried as the output page only when they do not take it. The two
// results stay separate: an output word is kept in the request and does not touch the settings.
void ApplyHxlinkConfigLine(std::string_view line, HxlinkSettings* settings) {
  constexpr std::string_view kOutputKey = "hxlink.hpt=";
  if (ApplyLinkConfigLine(line, &settings->link)) return;
  if (StartsWithFold(line, kOutputKey)) {
    const std::string value = ConfigValueOf(line.substr(kOutputKey.size()));
    if (!value.empty()) settings->output_page = value;
  }
}

HxlinkSettings LoadHxlinkSettings() {
  HxlinkSettings settings;
  ReadConfigLines(ConfigPathOrDefault(), kWholeLines, [&](std::string_view line) {
    // A last line without '\n' is kept whole, as find then gives npos.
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
    // Without a third word the start stays empty here, while the other form fills in its default
    // at once.
    if (words.size() >= 3) request.start = words[2];
    return request;
  }
  request.start = words.empty() || words[0].empty() ? kDefaultStartPage : words[0];
  if (words.size() >= 2) request.output = words[1];
  return request;
}

}  // namespace hx::link_check
