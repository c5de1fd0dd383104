// How large the title tree may grow. Pages that link back and across give a
// tree of far more ways than there are pages, which can outgrow any disk, so
// the tree page ends after its last whole entry once it would pass a bound.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hx::title_tree {

/// The configuration key of the bound, in kilobytes, compared blind to case.
inline constexpr std::string_view kTreeLimitKey = "hxtl_limit=";
/// The bound without the key: 256 MB, far beyond what the viewer opens.
inline constexpr long long kTreeLimitDefaultKilobytes = 256 * 1024;

/// The kilobytes a configuration line sets: the key at its start (after
/// blanks), then a whole number above 0, blanks around it allowed; nothing
/// for any other line.
std::optional<long long> ParseTreeLimitLine(std::string_view line);
/// The same for any key of a bound in kilobytes.
std::optional<long long> ParseKilobytesLine(std::string_view line, std::string_view key);

/// The bound in bytes for the tree page `output_page` of `kilobytes`
/// configured: at most half the space now free on the page's disk, so that
/// the tree never fills it.
long long TreeLimitBytes(long long kilobytes, const std::string& output_page);

}  // namespace hx::title_tree
