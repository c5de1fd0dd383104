// The bound of the title tree page.
#include "tree_limit.h"

#include <algorithm>
#include <limits>

#include "dos_file.h"
#include "text_util.h"

namespace hx::title_tree {
namespace {

constexpr long long kKilobyte = 1024;
// The largest count whose product with 1024 still fits a long long, so a parsed value cannot
// overflow in TreeLimitBytes.
constexpr long long kKilobytesMax = std::numeric_limits<long long>::max() / kKilobyte;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<long long> ParseTreeLimitLine(std::string_view line) {
  return ParseKilobytesLine(line, kTreeLimitKey);
}

std::optional<long long> ParseKilobytesLine(std::string_view line, std::string_view key) {
  line = Trimmed(line);
  if (!StartsWithFold(line, key)) return std::nullopt;
  const std::string_view value = Trimmed(line.substr(key.size()));
  if (value.empty()) return std::nullopt;
  long long kilobytes = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capped at every digit, not once at the end: the capped value times 10 still fits, so a
    // number of any length saturates.
    kilobytes = std::min(kilobytes * 10 + (c - '0'), kKilobytesMax);
  }
  // Tested after the loop, so "000" is refused like "0", while "004" gives 4.
  if (kilobytes == 0) return std::nullopt;
  return kilobytes;
}

long long TreeLimitBytes(long long kilobytes, const std::string& output_page) {
  long long bytes = kilobytes * kKilobyte;
  // A negative result leaves the configured bound alone; 0 bytes free gives a bound of 0.
  if (const long long free = DosFreeBytes(output_page); free >= 0)
    bytes = std::min(bytes, free / 2);
  return bytes;
}

}  // namespace hx::title_tree
