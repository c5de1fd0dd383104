// DOS path handling on any input: the drive map parser, absolute paths,
// splitting and wildcard matching must neither crash nor split a character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dos_file.h"
#include "dos_path.h"
#include "dos_wildcard.h"
#include "sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t half = input.find('\0');
  std::string_view first = input.substr(0, half);
  std::string_view second = half == std::string_view::npos ? "" : input.substr(half + 1);

  hx::DriveMap::Parse(first, "/tmp");
  std::string absolute = hx::DosAbsolutePath(first);
  hx::PathParts parts = hx::SplitDosPath(absolute);
  if (parts.directory.size() + parts.file.size() > absolute.size()) abort();
  hx::DosWildcardMatch(first, second);
  size_t cut = hx::SjisCutPoint(first, second.size());
  if (cut > first.size() || cut > second.size()) abort();
  return 0;
}
