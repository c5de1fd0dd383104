// Environment access and time, as the logic sees them: values in CP932, an
// HXNAV host path turned into its DOS path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hx {

/// The value of an environment variable in CP932, or nothing when unset. A
/// value of HXNAV that begins with "/" is a host path, returned as its DOS path.
std::optional<std::string> GetEnvironment(const std::string& name);

/// Seconds since 1970 (UTC).
int64_t TimeNow();

struct LocalTime {
  int year, month, day;        // 2026, 1-12, 1-31
  int hour, minute, second;
  int weekday;                 // 0 = Sunday
};
/// The time in the local zone (TZ when set).
LocalTime ToLocalTime(int64_t seconds);
/// ctime's text: "Sun Dec 20 02:20:20 2026\n" (25 characters with the line end).
std::string CtimeText(int64_t seconds);

}  // namespace hx
