// What hxlink is asked to do, from its command line and its configuration.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link_walk.h"

namespace hx::link_check {

inline constexpr char kDefaultOutputPage[] = "hxlink.hpt";
inline constexpr char kDefaultStartPage[] = "start.hpt";

/// The configuration hxlink reads: the viewer's button characters, bindings
/// and program ("hxnav=", which is also the viewer the page is shown in; an
/// empty value shows nothing), and "hxlink.hpt=", the page written.
struct HxlinkSettings {
  LinkSettings link;
  std::string output_page = kDefaultOutputPage;
};

/// Applies one configuration line (without its line end).
void ApplyHxlinkConfigLine(std::string_view line, HxlinkSettings* settings);

/// Reads the configuration file (HXNAV, else the default path); a missing
/// file leaves the defaults.
HxlinkSettings LoadHxlinkSettings();

struct LinkRequest {
  bool links_here = false;   // "/B": what links to `page`
  std::string page;          // the page of "/B"
  std::string start;         // empty: the default start page
  std::string output;        // empty: the configured output page
  bool usage_error = false;  // "/B" without a page
};

/// "START [OUT]" or "/B PAGE [START]"; further words are ignored. With no
/// words (or an empty first one), the start page is "start.hpt".
LinkRequest ParseLinkWords(const std::vector<std::string>& words);

}  // namespace hx::link_check
