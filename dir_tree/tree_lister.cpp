// The directory walk of hxtree and the lines it writes.
#include "dir_tree/tree_lister.h"

#include "common/interrupt.h"

#include <cstdio>
#include <vector>

#include "common/console.h"
#include "common/dos_path.h"
#include "common/listed_name.h"
#include "common/sjis.h"

namespace hx::dir_tree {

namespace {

constexpr uint8_t kAttrVolume = 0x08;

struct SplitSearchPath {
  std::string directory_part;  // up to and including the last backslash
  std::string pattern;
};

SplitSearchPath Split(const std::string& search_path) {
  size_t slash = SjisFindLast(search_path, '\\');
  if (slash == std::string::npos) return {"", search_path};
  return {search_path.substr(0, slash + 1), search_path.substr(slash + 1)};
}

bool IsOrdinaryFile(const DosDirEntry& entry) {
  return (entry.attributes & (kAttrHidden | kAttrSystem | kAttrVolume | kAttrDirectory)) == 0;
}

}  // namespace

std::string HeaderLine(bool include_subdirectories, std::string_view directory_part) {
  std::string line = include_subdirectories ? "\n.---------" : "\n----------";
  line += ListedName(directory_part);
  line += '\n';
  return line;
}

std::string FileLine(uint32_t size, char open_button, char close_button,
                     std::string_view directory_part, std::string_view name) {
  char thousands[24];
  std::snprintf(thousands, sizeof thousands, "%7ldk", static_cast<long>(size / 1000));
  std::string line = thousands;
  std::string path = std::string(directory_part) + std::string(name);
  line += open_button;
  line += ' ';
  line += ListedName(path, open_button, close_button);
  line += ' ';
  line += close_button;
  line += '\n';
  return line;
}

bool TreeLister::FitsLimits(std::string_view directory_part, std::string_view pattern,
                            const std::string& search_path) const {
  if (directory_part.size() + pattern.size() <= kListSearchPathMax &&
      pattern.size() <= kListPatternMax)
    return true;
  ConsolePrintf("Path name too long, not listed: %s\n", search_path.c_str());
  return false;
}

void TreeLister::WriteHeader(std::string_view directory_part) {
  page_.Write(HeaderLine(options_.include_subdirectories, directory_part));
}

void TreeLister::WriteFile(std::string_view directory_part, const DosDirEntry& entry) {
  bool with_directory = options_.include_subdirectories || options_.full_path;
  page_.Write(FileLine(entry.size, options_.open_button, options_.close_button,
                       with_directory ? directory_part : std::string_view(), entry.name));
  ++file_lines_;
}

void TreeLister::ListDirectory(const std::string& search_path) {
  SplitSearchPath split = Split(search_path);
  if (!FitsLimits(split.directory_part, split.pattern, search_path)) return;
  DosFinder finder;
  DosDirEntry entry;
  if (!finder.First(search_path, 0, &entry)) return;
  WriteHeader(split.directory_part);
  do {
    WriteFile(split.directory_part, entry);
  } while (finder.Next(&entry));
}

void TreeLister::ListTree(const std::string& search_path) { ListLevel(nullptr, "", search_path); }

void TreeLister::ListLevel(const DosFinder* parent, const std::string& name,
                           const std::string& search_path) {
  SplitSearchPath split = Split(search_path);
  // Every level adds at least two characters to the search path, so this
  // limit also bounds the depth of the walk.
  if (!FitsLimits(split.directory_part, split.pattern, search_path) || Interrupted()) return;

  // One pass over the directory gives both its matching files and its
  // subdirectories; the files are written before any subdirectory is entered.
  // The walk needs no times of directories, and opens each subdirectory
  // through the host path its parent's search already holds.
  DosFinder finder(DosFinder::Detail::kNoDirectoryTimes);
  DosDirEntry entry;
  std::vector<std::string> subdirectories;
  bool header_written = false;
  bool found = parent != nullptr
                   ? finder.FirstBelow(*parent, name, "*.*", kAttrDirectory, &entry)
                   : finder.First(split.directory_part + "*.*", kAttrDirectory, &entry);
  for (; found; found = finder.Next(&entry)) {
    if (IsOrdinaryFile(entry)) {
      if (!DosWildcardMatch(split.pattern, entry.name)) continue;
      if (!header_written) WriteHeader(split.directory_part);
      header_written = true;
      WriteFile(split.directory_part, entry);
    } else if (entry.attributes == kAttrDirectory && !entry.name.starts_with('.') &&
               !entry.is_link) {
      // A linked directory is not entered: the walk could loop or leave the tree.
      subdirectories.push_back(entry.name);
    }
  }
  for (const std::string& subdirectory : subdirectories) {
    if (Interrupted()) return;  // Ctrl+C: the caller drops the listing
    ListLevel(&finder, subdirectory, split.directory_part + subdirectory + '\\' + split.pattern);
  }
}

}  // namespace hx::dir_tree
