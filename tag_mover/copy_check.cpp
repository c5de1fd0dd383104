// The copy check behind a move: a source is deleted only when its copy exists
// somewhere else.
#include "tag_mover/copy_check.h"

#include <algorithm>
#include <initializer_list>

#include "dos_file.h"
#include "dos_path.h"
#include "sjis.h"

namespace hx::tag_mover {
namespace {

constexpr size_t kCompareBlock = 1 << 16;

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// The name without its drive and directory ("C:SUB\A.TXT", "sub/a.txt" -> "A.TXT", "a.txt").
std::string_view FilePart(std::string_view path) {
  size_t cut = 0;
  if (path.size() >= 2 && path[1] == ':') cut = 2;
  for (char separator : {'\\', '/'}) {
    size_t found = SjisFindLast(path, separator);
    if (found != std::string_view::npos && found + 1 > cut) cut = found + 1;
  }
  return path.substr(cut);
}

bool EndsWithSeparator(std::string_view s) { return !s.empty() && FilePart(s).empty(); }

// Both DOS paths stand for the same host file: by name (matched blind to
// case) or by the file's identity.
bool SameHostPath(const std::string& a, const std::string& b) {
  std::string host_a = DosToHostPath(DosAbsolutePath(a));
  return (!host_a.empty() && host_a == DosToHostPath(DosAbsolutePath(b))) || DosSameFile(a, b);
}

}  // namespace

std::string CopyLandingPath(std::string_view name, std::string_view destination,
                            bool destination_is_directory) {
  bool into_directory = destination_is_directory || EndsWithSeparator(destination);
  if (!into_directory) return std::string(destination);
  std::string landing(destination);
  if (!EndsWithSeparator(destination)) landing += '\\';
  return landing.append(FilePart(name));
}

CopyCheck CheckCopy(const std::string& name, const std::string& destination) {
  std::string landing = CopyLandingPath(name, destination, DosIsDirectory(destination));
  if (SameHostPath(landing, name)) return CopyCheck::kOwnSource;
  if (HasWildcard(landing)) {
    DosFinder finder;
    DosDirEntry entry;
    return finder.First(landing, 0, &entry) ? CopyCheck::kArrived : CopyCheck::kMissing;
  }
  return DosExists(landing) ? CopyCheck::kArrived : CopyCheck::kMissing;
}

std::vector<std::string> TaggedFiles(const std::string& name) {
  if (!HasWildcard(name)) return {name};
  std::string directory = name.substr(0, name.size() - FilePart(name).size());
  std::vector<std::string> files;
  DosFinder finder;
  DosDirEntry entry;
  for (bool found = finder.First(name, 0, &entry); found; found = finder.Next(&entry))
    files.push_back(directory + entry.name);
  return files;
}

bool LandingHoldsSource(const std::string& source, const std::string& landing) {
  if (SameHostPath(source, landing)) return false;
  DosFile a, b;
  if (!a.Open(source, DosFile::Mode::kRead) || !b.Open(landing, DosFile::Mode::kRead)) return false;
  std::vector<char> block_a(kCompareBlock), block_b(kCompareBlock);
  for (;;) {
    long got_a = a.Read(block_a.data(), block_a.size());
    if (got_a < 0) return false;
    // Read as much from the landing, in as many reads as it takes.
    long got_b = 0;
    while (got_b < got_a) {
      long n = b.Read(block_b.data() + got_b, static_cast<size_t>(got_a - got_b));
      if (n <= 0) break;
      got_b += n;
    }
    if (got_b != got_a || !std::equal(block_a.begin(), block_a.begin() + got_a, block_b.begin()))
      return false;
    if (got_a == 0) {
      char extra;
      return b.Read(&extra, 1) == 0;
    }
  }
}

}  // namespace hx::tag_mover
