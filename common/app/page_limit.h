// The viewer's limits on the size of a page, which the programs that write
// pages for it read too. Without the configuration key "pagelimit=" a page
// holds at most 65535 bytes and 3083 lines; "pagelimit=N" allows N kilobytes
// (0: as much as memory allows) and any number of lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hx {

struct PageLimit {
  long long bytes_max = 65535;     // negative: no limit
  long long lines_max = 3083;      // negative: no limit
  long long kilobytes_shown = 65;  // the number the too-big message gives
  bool configured = false;         // set by "pagelimit="
};

/// The configuration key, compared blind to the case of A-Z.
inline constexpr std::string_view kPageLimitKey = "pagelimit=";

/// The limits that the value of a "pagelimit=" line gives: decimal digits,
/// blanks around them allowed; nothing when the value is no such number.
std::optional<PageLimit> ParsePageLimit(std::string_view value);

/// The limits that the configuration file sets (its last valid "pagelimit="
/// line, leading blanks skipped), else the defaults. A missing file gives
/// the defaults.
PageLimit ReadPageLimit(const std::string& config_path);

/// True when a page of `bytes` and `lines` lies within `limit`.
bool PageFits(const PageLimit& limit, long long bytes, long long lines);

/// What a program that wrote `page` (of `bytes` and `lines`) tells the user
/// before it hands the page to the viewer, when the page does not fit
/// `limit`; empty when it fits.
std::string PageLimitNote(const std::string& page, long long bytes, long long lines,
                          const PageLimit& limit);

/// Before a program hands a page it wrote to the viewer: when the page does
/// not fit the viewer's limits (as the configuration file, HXNAV or
/// "\hxnav.ini", sets them), prints PageLimitNote and waits for a key. True
/// when the page fits.
bool WarnIfPageTooBigForViewer(const std::string& page_path);

}  // namespace hx
