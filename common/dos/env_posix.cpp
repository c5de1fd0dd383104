// Environment values in CP932, and the clock.
#include "env.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "dos_path.h"
#include "encoding.h"
#include "text_util.h"

namespace hx {

std::optional<std::string> GetEnvironment(const std::string& name) {
  const char* value = getenv(ToHostEncoding(name).c_str());
  if (value == nullptr) return std::nullopt;
  // When HostToDosPath gives nothing, the host path itself is returned in CP932.
  if (name == "HXNAV" && value[0] == '/') {
    std::optional<std::string> dos = HostToDosPath(value);
    if (dos) return dos;
  }
  return FromHostEncoding(value);
}

namespace {

// A DOS PATH value as the host's PATH.
std::string HostSearchPath(const std::string& dos_value) {
  std::string host;
  size_t start = 0;
  // With <=, an empty value still takes one pass; after the last entry start is size + 1, which
  // ends the loop.
  while (start <= dos_value.size()) {
    size_t end = dos_value.find(';', start);
    if (end == std::string::npos) end = dos_value.size();
    const std::string entry = dos_value.substr(start, end - start);
    const std::string dir = !entry.empty() && entry[0] == '/' ? ToHostEncoding(entry)
                            : entry.empty()                   ? std::string()
                                                              : DosToHostPath(entry);
    // Empty results are skipped because an empty element in a host PATH means the current
    // directory. The separator goes in only once host holds something, so none leads or trails.
    if (!dir.empty()) host += (host.empty() ? "" : ":") + dir;
    start = end + 1;
  }
  return host;
}

}  // namespace

void SetEnvironment(const std::string& name, const std::string& value) {
  const std::string host_name = ToHostEncoding(name);
  if (name == "PATH") {
    // An empty PATH searches nowhere; an unset one would search the defaults.
    setenv(host_name.c_str(), HostSearchPath(value).c_str(), 1);
  } else if (value.empty()) {
    unsetenv(host_name.c_str());
  } else {
    setenv(host_name.c_str(), ToHostEncoding(value).c_str(), 1);
  }
}

std::vector<std::string> EnvironmentEntries() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Each entry is converted whole, so an HXNAV host path stays a host path here, unlike in
    // GetEnvironment.
    entries.push_back(FromHostEncoding(*entry));
  }
  return entries;
}

int64_t TimeNow() { return static_cast<int64_t>(time(nullptr)); }

LocalTime ToLocalTime(int64_t seconds) {
  // localtime_r need not reread TZ, so a TZ changed during the run takes effect through this call.
  tzset();
  time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  // The conversion fails when the year does not fit in tm; the epoch then stands in, so callers
  // still get a valid date.
  if (localtime_r(&t, &tm) == nullptr) {
    time_t zero = 0;
    localtime_r(&zero, &tm);
  }
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::string CtimeText(int64_t seconds) {
  LocalTime t = ToLocalTime(seconds);
  // The %3d also supplies the space before the day: 20 gives "Dec 20" and 5 gives "Dec", two
  // spaces and "5".
  return FormatText("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", WeekdayName(t.weekday).data(),
                    MonthName(t.month).data(), t.day, t.hour, t.minute, t.second, t.year);
}

}  // namespace hx
