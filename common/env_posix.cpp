// Environment values in CP932, and the clock.
#include "common/env.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/dos_path.h"
#include "common/encoding.h"
#include "common/text_util.h"

namespace hx {

// Converts names to the host encoding and values back to CP932, and builds the ctime text from the
// same local time fields that callers get.
std::optional<std::string> GetEnvironment(const std::string& name) {
  const char* value = getenv(ToHostEncoding(name).c_str());
  if (value == nullptr) return std::nullopt;
  if (name == "HXNAV" && value[0] == '/') {
    std::optional<std::string> dos = HostToDosPath(value);
    // A host path with no DOS form falls through and is returned as converted text, not as unset.
    if (dos) return dos;
  }
  return FromHostEncoding(value);
}

int64_t TimeNow() { return static_cast<int64_t>(time(nullptr)); }

LocalTime ToLocalTime(int64_t seconds) {
  // localtime_r need not read TZ itself.
  tzset();
  time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  // A time that cannot be converted gives the epoch's fields.
  if (localtime_r(&t, &tm) == nullptr) {
    time_t zero = 0;
    localtime_r(&zero, &tm);
  }
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::string CtimeText(int64_t seconds) {
  LocalTime t = ToLocalTime(seconds);
  // "%3d" pads the day, so day 5 keeps the text's width.
  return FormatText("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", WeekdayName(t.weekday).data(),
                    MonthName(t.month).data(), t.day, t.hour, t.minute, t.second, t.year);
}

}  // namespace hx
