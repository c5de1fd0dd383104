// dir listing lines.
#include "command_interpreter/dir_listing.h"

#include <cstdio>

namespace hx::command_interpreter {
namespace {

// Name and extension columns when the name is an 8.3 name.
bool SplitShortName(const std::string& name, std::string* base, std::string* ext) {
  // Handled first because the split at the first dot would leave both names with an empty base and
  // reject them.
  if (name == "." || name == "..") {
    *base = name;
    ext->clear();
    return true;
  }
  // Splitting at the first dot leaves any further dot in the extension, where the test below finds
  // it: "a.b.c" gives "a" and "b.c" and is no 8.3 name.
  size_t dot = name.find('.');
  *base = name.substr(0, dot);
  *ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return !base->empty() && base->size() <= 8 && ext->size() <= 3 &&
         ext->find('.') == std::string::npos;
}

std::string PadRight(std::string s, size_t width) {
  // Longer text is returned uncut, so a long name widens its line instead of losing characters.
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

std::string GroupDigits(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: for 1234567 that
    // is before i = 1 (six left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string DirEntryLine(const DosDirEntry& entry, const LocalTime& time) {
  std::string base, ext;
  std::string name = SplitShortName(entry.name, &base, &ext)
                         ? PadRight(base, 8) + " " + PadRight(ext, 3)
                         : PadRight(entry.name, 12);
  std::string size = (entry.attributes & kAttrDirectory) ? "<DIR>     " : GroupDigits(entry.size);
  // Hours 0 and 12 both show as 12, told apart by the letter: 0 gives 12a, 12 gives 12p, 15 gives
  // 3p.
  int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d  %2d:%02d%c", time.month, time.day,
                time.year % 100, hour12, time.minute, time.hour < 12 ? 'a' : 'p');
  char line[64];
  std::snprintf(line, sizeof line, "%14s ", size.c_str());
  return name + line + stamp;
}

std::string WideCell(const DosDirEntry& entry) {
  std::string cell = (entry.attributes & kAttrDirectory) ? "[" + entry.name + "]" : entry.name;
  return PadRight(cell, 15) + " ";
}

}  // namespace hx::command_interpreter
