// Environment access and time, as the logic sees them: values in CP932, an
// HXNAV host path turned into its DOS path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

/// The value of an environment variable in CP932, or nothing when unset. A
/// value of HXNAV that begins with "/" is a host path, returned as its DOS path.
std::optional<std::string> GetEnvironment(const std::string& name);

/// Sets a variable (CP932) for this process and every program it starts
/// later; an empty value removes it (an empty PATH stays, searching nowhere).
/// PATH is given as DOS knows it: its
/// directories, separated by ";", become the host's list of host paths
/// (an entry that already is a host path, beginning with "/", stays; one on
/// no mapped drive is left out).
void SetEnvironment(const std::string& name, const std::string& value);

/// The whole environment as "NAME=value" entries in CP932, in its order.
std::vector<std::string> EnvironmentEntries();

/// Seconds since 1970 (UTC).
int64_t TimeNow();

struct LocalTime {
  int year, month, day;  // 2026, 1-12, 1-31
  int hour, minute, second;
  int weekday;  // 0 = Sunday
};
/// "Sun" to "Sat" for a weekday (0 = Sunday, taken modulo 7).
inline std::string_view WeekdayName(int weekday) {
  static constexpr std::string_view kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return kNames[(weekday % 7 + 7) % 7];
}
/// "Jan" to "Dec" for a month 1-12 (taken modulo 12).
inline std::string_view MonthName(int month) {
  static constexpr std::string_view kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return kNames[((month - 1) % 12 + 12) % 12];
}
/// The time in the local zone (TZ when set).
LocalTime ToLocalTime(int64_t seconds);
/// ctime's text: "Sun Dec 20 02:20:20 2026\n" (25 characters with the line end).
std::string CtimeText(int64_t seconds);

}  // namespace hx
