// dir: the listing of a directory or of the files a pattern names, with the
// switches /w (wide), /p (pause), /s (subdirectories), /b (bare) and /a (all).
#include <vector>

#include "command_interpreter/arguments.h"
#include "command_interpreter/commands.h"
#include "command_interpreter/dir_listing.h"
#include "command_interpreter/dos_names.h"
#include "console.h"
#include "dos_file.h"
#include "dos_messages.h"
#include "dos_path.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

constexpr int kWideColumns = 5;
constexpr int kLinesPerScreen = 23;  // with the pause prompt and its line, a 25-row screen

struct DirOptions {
  bool wide = false;
  bool pause = false;
  bool subdirectories = false;
  bool bare = false;
  bool all = false;  // hidden and system files too
};

// The switches dir knows; any other is refused, as DOS refuses it.
bool ParseSwitches(const Arguments& args, DirOptions* options, Output& out) {
  for (const std::string& s : args.switches) {
    if (s == "/w") options->wide = true;
    else if (s == "/p") options->pause = true;
    else if (s == "/s") options->subdirectories = true;
    else if (s == "/b") options->bare = true;
    else if (s == "/a") options->all = true;
    else {
      out.Printf("Invalid switch - %s\n", ToUpperAscii(s).c_str());
      return false;
    }
  }
  return true;
}

// Passes text on and, for /p, waits for a key after every screenful of lines.
class PagedOutput : public Output {
 public:
  PagedOutput(Output& out, bool pause) : out_(out), pause_(pause) {}
  void Text(std::string_view text) override {
    while (!text.empty()) {
      const size_t end = text.find('\n');
      const size_t length = end == std::string_view::npos ? text.size() : end + 1;
      out_.Text(text.substr(0, length));
      if (end != std::string_view::npos && pause_ && ++lines_ == kLinesPerScreen) {
        out_.Text("Press any key to continue . . .");
        ConsoleFlush();
        ConsoleReadChar();
        out_.Text("\n");
        lines_ = 0;
      }
      text.remove_prefix(length);
    }
  }
  void Raw(std::string_view bytes) override { Text(bytes); }

 private:
  Output& out_;
  bool pause_;
  int lines_ = 0;
};

struct Totals {
  int listed = 0;  // entries shown, directories included
  int files = 0;
  uint64_t bytes = 0;
};

bool IsDots(const DosDirEntry& entry) { return entry.name == "." || entry.name == ".."; }

// "dir", "dir sub", "dir sub\", "dir *.txt", "dir C:" and "dir a" (a.* as on
// DOS) as the pattern to find.
std::string ListingPattern(const std::vector<std::string>& words) {
  if (words.empty()) return "*.*";
  const std::string& path = words[0];
  if (path.back() == '\\' || path.back() == ':') return path + "*.*";
  if (HasWildcards(path)) return path;
  if (DosIsDirectory(path)) return JoinDosPath(path, "*.*");
  // A name without an extension stands for that name with any extension.
  return FilePart(path).find('.') == std::string::npos ? path + ".*" : path;
}

uint8_t ListedAttributes(const DirOptions& options) {
  return kAttrDirectory | (options.all ? kAttrHidden | kAttrSystem : 0);
}

// Lists the entries of `directory` (absolute) that match `name_pattern`.
// Without /s the header stands also over an empty listing.
void ListDirectory(const std::string& directory, const std::string& name_pattern,
                   const DirOptions& options, Output& out, Totals* totals) {
  DosFinder finder;
  DosDirEntry entry;
  std::vector<DosDirEntry> entries;
  for (bool found =
           finder.First(JoinDosPath(directory, name_pattern), ListedAttributes(options), &entry);
       found; found = finder.Next(&entry)) {
    if (!(options.bare && IsDots(entry))) entries.push_back(std::move(entry));
  }
  if (entries.empty() && (options.subdirectories || options.bare)) return;
  if (!options.bare) out.Printf(" Directory of %s\n\n", directory.c_str());
  int files = 0, column = 0;
  uint64_t bytes = 0;
  for (const DosDirEntry& e : entries) {
    if (options.bare) {
      const std::string name = options.subdirectories ? JoinDosPath(directory, e.name) : e.name;
      out.Printf("%s\n", name.c_str());
    } else if (options.wide) {
      out.Text(WideCell(e));
      if (++column == kWideColumns) {
        out.Text("\n");
        column = 0;
      }
    } else {
      out.Printf("%s\n", DirEntryLine(e, ToLocalTime(e.mtime)).c_str());
    }
    if (!(e.attributes & kAttrDirectory)) {
      ++files;
      bytes += e.size;
    }
  }
  if (column != 0) out.Text("\n");
  totals->listed += static_cast<int>(entries.size());
  totals->files += files;
  totals->bytes += bytes;
  if (!options.bare && !entries.empty()) {
    out.Printf("%9d file(s) %14s bytes\n", files, GroupDigits(bytes).c_str());
    if (options.subdirectories) out.Text("\n");
  }
}

// The subdirectories of `directory` that /s enters: no "." and "..", no
// links (the walk could loop), hidden and system ones only with /a.
std::vector<std::string> Subdirectories(const std::string& directory, const DirOptions& options) {
  std::vector<std::string> names;
  DosFinder finder;
  DosDirEntry entry;
  for (bool found = finder.First(JoinDosPath(directory, "*.*"), ListedAttributes(options), &entry);
       found; found = finder.Next(&entry)) {
    if ((entry.attributes & kAttrDirectory) && !IsDots(entry) && !entry.is_link)
      names.push_back(entry.name);
  }
  return names;
}

void ListTree(const std::string& directory, const std::string& name_pattern,
              const DirOptions& options, Output& out, Totals* totals) {
  ListDirectory(directory, name_pattern, options, out, totals);
  for (const std::string& name : Subdirectories(directory, options))
    ListTree(JoinDosPath(directory, name), name_pattern, options, out, totals);
}

}  // namespace

int CommandDir(Shell&, std::string_view tail, Output& plain_out) {
  Arguments args = ParseArguments(tail);
  DirOptions options;
  if (!ParseSwitches(args, &options, plain_out)) return 1;
  if (!WordCountFits(args, 0, 1, plain_out)) return 1;
  PagedOutput out(plain_out, options.pause);
  std::string pattern = ListingPattern(args.words);
  std::string dir = DirectoryPart(pattern);
  std::string shown = DosAbsolutePath(dir.empty() ? "." : dir);
  char drive = shown.empty() ? DosCurrentDrive() : shown[0];
  if (!DriveMap::Current().Find(drive)) {
    out.Text(kInvalidDriveMessage);
    return 1;
  }

  if (!options.bare) out.Printf(" Volume in drive %c has no label\n", drive);
  Totals totals;
  if (options.subdirectories) {
    ListTree(shown, FilePart(pattern), options, out, &totals);
  } else {
    ListDirectory(shown, FilePart(pattern), options, out, &totals);
  }
  if (totals.listed == 0) {
    out.Text(kFileNotFoundMessage);
    return 1;
  }
  if (options.subdirectories && !options.bare) {
    out.Printf("Total files listed:\n%9d file(s) %14s bytes\n", totals.files,
               GroupDigits(totals.bytes).c_str());
  }
  return 0;
}

}  // namespace hx::command_interpreter
