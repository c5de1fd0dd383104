// DOS paths on the host: absolute DOS paths, their host paths and back, and
// the current drive and directory kept in the host working directory.
#include "dos_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "encoding.h"
#include "host_directory_posix.h"
#include "sjis.h"
#include "text.h"
#include "text_util.h"

namespace hx {
namespace {

struct MapState {
  // Built once, on first use from any thread; then only read.
  std::once_flag built;
  DriveMap map;
  // Current directories of the drives that are not current ("\DOC").
  std::map<char, std::string> other_dirs;
};

std::unique_ptr<MapState>& StateHolder() {
  static std::unique_ptr<MapState> state = std::make_unique<MapState>();
  return state;
}

MapState& State() { return *StateHolder(); }

std::string EnvOrEmpty(const char* name) {
  const char* value = getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Roots that exist are resolved, so that they compare with getcwd's answer.
DriveMap ResolvedMap(const std::string& hxdrives, const std::string& home) {
  DriveMap parsed = DriveMap::Parse(hxdrives, home);
  std::string text;
  for (const DriveMapping& d : parsed.drives()) {
    char* real = realpath(d.host_root.c_str(), nullptr);
    if (!text.empty()) text += ';';
    text += d.letter;
    text += '=';
    text += real != nullptr ? real : d.host_root;
    free(real);
  }
  return DriveMap::Parse(text, home);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Components of a DOS path without drive, split at "\" and "/" by whole characters.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size();) {
    size_t n = SjisCharLength(path, i);
    if (n == 1 && IsSeparator(path[i])) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.append(path.substr(i, n));
    }
    i += n;
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// The components appended to `root` (no "/" before them when `root` is
// empty), each in the host encoding.
std::string JoinHost(const std::string& root, const std::vector<std::string>& parts) {
  std::string host = root;
  for (const std::string& part : parts) {
    if (!host.empty() && host.back() != '/') host += '/';
    host += ToHostEncoding(part);
  }
  return host;
}

bool HasDrive(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && FoldUpper(p[0]) >= 'A' && FoldUpper(p[0]) <= 'Z';
}

// A relative path of ASCII bytes without "." or ".." components, as nearly
// every listed file is, in host form: the same bytes (ASCII needs no
// conversion; a "&" may begin an escape, which does) with one "/" between
// components. False for any other path.
bool PlainAsciiRelativeHost(std::string_view dos_path, std::string* host) {
  if (dos_path.empty() || IsSeparator(dos_path[0]) || HasDrive(dos_path)) return false;
  host->clear();
  host->reserve(dos_path.size());
  // Component by component, each copied whole: this runs for every file a
  // search opens.
  for (size_t i = 0; i < dos_path.size();) {
    size_t end = i;
    for (; end < dos_path.size() && !IsSeparator(dos_path[end]); ++end)
      if (static_cast<unsigned char>(dos_path[end]) >= 0x80 || dos_path[end] == '&') return false;
    const std::string_view component = dos_path.substr(i, end - i);
    if (component == "." || component == "..") return false;
    if (!host->empty()) *host += '/';
    host->append(component);
    while (end < dos_path.size() && IsSeparator(dos_path[end])) ++end;
    i = end;
  }
  return true;
}

std::string JoinDos(char drive, const std::vector<std::string>& parts) {
  std::string out{drive, ':'};
  if (parts.empty()) return out + '\\';
  for (const std::string& p : parts) out += '\\' + p;
  return out;
}

// The entry of `dir` equal to `name` ignoring ASCII case, else the one equal
// to it in the other normal form (a name a Mac wrote decomposed, "か" and
// U+3099, typed composed as "が", or the other way round), or `name` itself.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  std::string other_form;
  const bool ascii = IsAsciiText(name);
  const std::string composed = ascii ? name : ComposedUtf8(name);
  HostDirectory directory(dir);
  while (const char* entry = directory.Next()) {
    if (EqualsFold(entry, name)) return entry;
    if (!ascii && other_form.empty() && !IsAsciiText(entry) &&
        EqualsFold(ComposedUtf8(entry), composed))
      other_form = entry;
  }
  return other_form.empty() ? name : other_form;
}

struct HostCwd {
  const DriveMapping* drive = nullptr;
  std::string dir = "\\";  // DOS form without drive
};

HostCwd CurrentHostCwd() {
  HostCwd result;
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) {
    result.drive = DriveMap::Current().Covering("/");
    return result;
  }
  std::string host(cwd);
  free(cwd);
  result.drive = DriveMap::Current().Covering(host);
  std::optional<std::string> dos = HostToDosPath(host);
  if (dos && dos->size() > 2) result.dir = dos->substr(2);
  if (dos) result.drive = DriveMap::Current().Find((*dos)[0]);
  return result;
}

}  // namespace

const DriveMap& DriveMap::Current() {
  MapState& s = State();
  std::call_once(s.built, [&] { s.map = ResolvedMap(EnvOrEmpty("HXDRIVES"), EnvOrEmpty("HOME")); });
  return s.map;
}

void ResetDriveMapForTesting() { StateHolder() = std::make_unique<MapState>(); }

namespace {

// `rest` (a path without its drive) made absolute on `drive`, whose current
// directory `current_dir` gives only when `rest` is relative.
template <typename CurrentDir>
std::string AbsoluteOnDrive(char drive, std::string_view rest, CurrentDir current_dir) {
  std::vector<std::string> parts;
  if (rest.empty() || !IsSeparator(rest[0])) parts = SplitComponents(current_dir());
  for (const std::string& c : SplitComponents(rest)) {
    if (c == ".") continue;
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(c);
  }
  return JoinDos(drive, parts);
}

}  // namespace

std::string DosAbsolutePath(std::string_view dos_path) {
  char drive;
  std::string_view rest = dos_path;
  if (HasDrive(dos_path)) {
    drive = FoldUpper(dos_path[0]);
    rest = dos_path.substr(2);
  } else {
    drive = DosCurrentDrive();
  }
  return AbsoluteOnDrive(drive, rest, [drive] { return DosCurrentDirectory(drive); });
}

std::string DosAbsolutePathFrom(std::string_view current_path, std::string_view dos_path) {
  if (!HasDrive(current_path)) return DosAbsolutePath(dos_path);
  const char drive = FoldUpper(current_path[0]);
  if (HasDrive(dos_path) && FoldUpper(dos_path[0]) != drive) return DosAbsolutePath(dos_path);
  std::string_view rest = HasDrive(dos_path) ? dos_path.substr(2) : dos_path;
  return AbsoluteOnDrive(drive, rest, [current_path] { return current_path.substr(2); });
}

namespace {

// An absolute path "X:\DIR\NAME" whose last component is a plain ASCII
// name, in host form by way of the host form of its folder, which each
// thread keeps for the folder it met last: the files of one folder listed
// one after another cost no split of the whole path each. False for any
// other path.
bool PlainNameInKnownFolder(std::string_view dos_path, std::string* host) {
  if (!HasDrive(dos_path) || dos_path.size() < 4 || !IsSeparator(dos_path[2])) return false;
  size_t cut = std::string_view::npos;
  for (size_t i = 0; i < dos_path.size(); i += SjisCharLength(dos_path, i))
    if (IsSeparator(dos_path[i])) cut = i;
  std::string_view folder = dos_path.substr(0, cut);
  std::string name;
  if (cut + 1 >= dos_path.size() || !PlainAsciiRelativeHost(dos_path.substr(cut + 1), &name) ||
      name.find('/') != std::string::npos)
    return false;
  const DriveMapping* drive = DriveMap::Current().Find(FoldUpper(dos_path[0]));
  if (drive == nullptr) return false;
  thread_local std::string known_folder, known_root, known_host;
  if (folder != known_folder || drive->host_root != known_root) {
    const std::string absolute =
        DosAbsolutePath(folder.size() == 2 ? dos_path.substr(0, 3) : folder);
    known_host = JoinHost(drive->host_root, SplitComponents(absolute.substr(2)));
    known_folder = folder;
    known_root = drive->host_root;
  }
  *host = known_host;
  if (host->empty() || host->back() != '/') *host += '/';
  *host += name;
  return true;
}

}  // namespace

std::string DosToHostPathAsWritten(std::string_view dos_path) {
  if (dos_path.find('\0') != std::string_view::npos) return std::string();
  if (std::string host; PlainAsciiRelativeHost(dos_path, &host)) return host;
  if (std::string host; PlainNameInKnownFolder(dos_path, &host)) return host;
  if (!HasDrive(dos_path) && !dos_path.empty() && !IsSeparator(dos_path[0])) {
    std::vector<std::string> parts = SplitComponents(dos_path);
    bool plain = std::none_of(parts.begin(), parts.end(),
                              [](const std::string& p) { return p == "." || p == ".."; });
    if (plain && !parts.empty()) return JoinHost(std::string(), parts);
  }
  std::string absolute = DosAbsolutePath(dos_path);
  const DriveMapping* drive = DriveMap::Current().Find(absolute[0]);
  if (drive == nullptr) return std::string();
  return JoinHost(drive->host_root, SplitComponents(absolute.substr(2)));
}

std::string DosToHostPath(std::string_view dos_path) {
  if (dos_path.find('\0') != std::string_view::npos) return std::string();
  std::string absolute = DosAbsolutePath(dos_path);
  const DriveMapping* drive = DriveMap::Current().Find(absolute[0]);
  if (drive == nullptr) return std::string();
  std::vector<std::string> parts = SplitComponents(absolute.substr(2));
  // Most paths exist as written: one lookup instead of one per component.
  std::string as_written = JoinHost(drive->host_root, parts);
  struct stat whole;
  if (lstat(as_written.c_str(), &whole) == 0) return as_written;

  std::string host = drive->host_root;
  bool exists = true;
  for (const std::string& part : parts) {
    std::string name = ToHostEncoding(part);
    std::string dir = host;
    if (host.back() != '/') host += '/';
    struct stat st;
    if (exists && lstat((host + name).c_str(), &st) != 0) {
      std::string as_written = name;
      name = MatchEntry(dir, name);
      exists = lstat((host + name).c_str(), &st) == 0;
      // DOS reads "README." as "README": a final dot only says "no extension".
      size_t dots = as_written.find_last_not_of('.');
      if (!exists && dots != std::string::npos && dots + 1 < as_written.size()) {
        std::string bare = MatchEntry(dir, as_written.substr(0, dots + 1));
        if (lstat((host + bare).c_str(), &st) == 0) {
          name = bare;
          exists = true;
        } else {
          name = as_written;
        }
      }
    }
    host += name;
  }
  return host;
}

std::optional<std::string> HostToDosPath(std::string_view host_path) {
  if (host_path.empty() || host_path[0] != '/') return std::nullopt;
  // Lexical clean-up: "//", "." and ".." are folded.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < host_path.size()) {
    size_t end = host_path.find('/', i);
    if (end == std::string_view::npos) end = host_path.size();
    std::string_view c = host_path.substr(i, end - i);
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!c.empty() && c != ".") {
      parts.emplace_back(c);
    }
    i = end + 1;
  }
  std::string clean;
  for (const std::string& p : parts) clean += '/' + p;
  if (clean.empty()) clean.push_back('/');
  const DriveMapping* drive = DriveMap::Current().Covering(clean);
  if (drive == nullptr) return std::nullopt;
  std::string_view rest =
      std::string_view(clean).substr(drive->host_root == "/" ? 0 : drive->host_root.size());
  std::vector<std::string> dos_parts;
  for (size_t pos = 0; pos < rest.size();) {
    size_t end = rest.find('/', pos + 1);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view name = rest.substr(pos + 1, end - pos - 1);
    pos = end;
    if (name.empty()) continue;
    std::string dos_name = FromHostName(name);
    // A host name with a backslash of its own could not be told from two names.
    if (SjisFind(dos_name, '\\') != std::string::npos) return std::nullopt;
    dos_parts.push_back(dos_name);
  }
  return JoinDos(drive->letter, dos_parts);
}

char DosCurrentDrive() {
  HostCwd cwd = CurrentHostCwd();
  return cwd.drive != nullptr ? cwd.drive->letter : 'C';
}

std::string DosCurrentDirectory(char drive) {
  drive = FoldUpper(drive);
  HostCwd cwd = CurrentHostCwd();
  if (cwd.drive != nullptr && cwd.drive->letter == drive) return cwd.dir;
  auto found = State().other_dirs.find(drive);
  return found != State().other_dirs.end() ? found->second : "\\";
}

std::string DosCurrentPath() {
  HostCwd cwd = CurrentHostCwd();
  char letter = cwd.drive != nullptr ? cwd.drive->letter : 'C';
  return std::string{letter, ':'} + cwd.dir;
}

bool DosSetDrive(char letter) {
  letter = FoldUpper(letter);
  const DriveMapping* target = DriveMap::Current().Find(letter);
  if (target == nullptr) return false;
  HostCwd cwd = CurrentHostCwd();
  if (cwd.drive != nullptr && cwd.drive->letter == letter) return true;
  std::string wanted = DosCurrentDirectory(letter);
  std::string host = DosToHostPath(std::string{letter, ':'} + wanted);
  // A remembered directory that is gone leaves the drive at its root.
  if (chdir(host.c_str()) != 0 && chdir(target->host_root.c_str()) != 0) return false;
  if (cwd.drive != nullptr) State().other_dirs[cwd.drive->letter] = cwd.dir;
  State().other_dirs.erase(letter);
  return true;
}

bool DosChangeDirectory(std::string_view dos_path) {
  std::string absolute = DosAbsolutePath(dos_path);
  std::string host = DosToHostPath(absolute);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  char letter = absolute[0];
  HostCwd cwd = CurrentHostCwd();
  if (cwd.drive != nullptr && cwd.drive->letter == letter) return chdir(host.c_str()) == 0;
  if (access(host.c_str(), X_OK) != 0) return false;
  State().other_dirs[letter] = absolute.substr(2);
  return true;
}

PathParts SplitDosPath(std::string_view dos_path) {
  size_t cut = SjisFindLast(dos_path, '\\');
  if (cut == std::string_view::npos) return {std::string(), std::string(dos_path)};
  return {std::string(dos_path.substr(0, cut)), std::string(dos_path.substr(cut + 1))};
}

}  // namespace hx
