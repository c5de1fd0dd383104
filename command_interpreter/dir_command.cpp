// dir: the listing of a directory or of the files a pattern names.
#include <vector>

#include "command_interpreter/arguments.h"
#include "command_interpreter/commands.h"
#include "command_interpreter/dir_listing.h"
#include "command_interpreter/dos_names.h"
#include "common/dos_file.h"
#include "common/dos_messages.h"
#include "common/dos_path.h"

namespace hx::command_interpreter {
namespace {

constexpr int kWideColumns = 5;
constexpr uint8_t kListedAttributes = kAttrDirectory;  // hidden and system stay out, as on DOS

// "dir", "dir sub", "dir sub\", "dir *.txt" and "dir C:" as the pattern to find.
std::string ListingPattern(const std::vector<std::string>& words) {
  if (words.empty()) return "*.*";
  const std::string& path = words[0];
  if (path.back() == '\\' || path.back() == ':') return path + "*.*";
  if (!HasWildcards(path) && DosIsDirectory(path)) return JoinDosPath(path, "*.*");
  return path;
}

}  // namespace

int CommandDir(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  if (!WordCountFits(args, 0, 1, out)) return 1;
  std::string pattern = ListingPattern(args.words);
  std::string dir = DirectoryPart(pattern);
  std::string shown = DosAbsolutePath(dir.empty() ? "." : dir);
  char drive = shown.empty() ? DosCurrentDrive() : shown[0];
  if (!DriveMap::Current().Find(drive)) {
    out.Text(kInvalidDriveMessage);
    return 1;
  }
  bool wide = args.Has("/w");

  out.Printf(" Volume in drive %c has no label\n", drive);
  out.Printf(" Directory of %s\n\n", shown.c_str());
  DosFinder finder;
  DosDirEntry entry;
  int files = 0, listed = 0, column = 0;
  uint64_t bytes = 0;
  for (bool found = finder.First(pattern, kListedAttributes, &entry); found;
       found = finder.Next(&entry)) {
    ++listed;
    if (wide) {
      out.Text(WideCell(entry));
      if (++column == kWideColumns) {
        out.Text("\n");
        column = 0;
      }
    } else {
      out.Printf("%s\n", DirEntryLine(entry, ToLocalTime(entry.mtime)).c_str());
    }
    if (!(entry.attributes & kAttrDirectory)) {
      ++files;
      bytes += entry.size;
    }
  }
  if (column != 0) out.Text("\n");
  if (listed == 0) {
    out.Text(kFileNotFoundMessage);
    return 1;
  }
  out.Printf("%9d file(s) %14s bytes\n", files, GroupDigits(bytes).c_str());
  return 0;
}

}  // namespace hx::command_interpreter
