// The directory walk of hxtree and the lines it writes.
#include "dir_tree/tree_lister.h"

#include <cstdio>
#include <cstring>

#include "console.h"
#include "dir_tree/depth_first_walk.h"
#include "dir_tree/tree_level.h"
#include "dos_path.h"
#include "interrupt.h"
#include "listed_name.h"
#include "sjis.h"

namespace hx::dir_tree {

namespace {

constexpr uint8_t kAttrVolume = 0x08;

}  // namespace

// Splits after the last backslash, so "C:\WORK\*.TXT" gives "C:\WORK\" and "*.TXT". The search
// goes by characters, since the second byte of a Shift-JIS character can also be 0x5C.
SearchPathParts SplitSearchPath(const std::string& search_path) {
  size_t slash = SjisFindLast(search_path, '\\');
  // Without a backslash the whole text is the pattern.
  if (slash == std::string::npos) return {"", search_path};
  return {search_path.substr(0, slash + 1), search_path.substr(slash + 1)};
}

std::string TooLongMessage(const SearchPathParts& parts, const std::string& search_path) {
  // Both limits are inclusive and count bytes: a directory part of 50 bytes leaves 9 for the
  // pattern. The empty result is what callers test for to go on listing.
  if (parts.directory_part.size() + parts.pattern.size() <= kListSearchPathMax &&
      parts.pattern.size() <= kListPatternMax)
    return std::string();
  return "Path name too long, not listed: " + search_path + "\n";
}

bool IsOrdinaryFile(const DosDirEntry& entry) {
  // Any one of these bits excludes the entry; other bits, such as read-only, do not matter.
  return (entry.attributes & (kAttrHidden | kAttrSystem | kAttrVolume | kAttrDirectory)) == 0;
}

std::string HeaderLine(bool include_subdirectories, std::string_view directory_part,
                       char open_button, char close_button) {
  std::string line = include_subdirectories ? "\n.---------" : "\n----------";
  line += ListedText(directory_part, open_button, close_button);
  line += '\n';
  return line;
}

std::string FileLine(uint32_t size, char open_button, char close_button,
                     std::string_view directory_part, std::string_view name) {
  char thousands[24];
  // A 32-bit size divided by 1000 is at most 4294967, so the cast to long cannot overflow and the
  // text fits the buffer with room to spare.
  std::snprintf(thousands, sizeof thousands, "%7ldk", static_cast<long>(size / 1000));
  std::string path;
  path.reserve(directory_part.size() + name.size());
  path.append(directory_part).append(name);
  std::string line;
  line.reserve(std::strlen(thousands) + path.size() + 8);
  line += thousands;
  line += open_button;
  line += ' ';
  line += ListedPageName(path, open_button, close_button);
  line += ' ';
  line += close_button;
  line += '\n';
  return line;
}

std::string ListedFileLine(const ListingOptions& options, std::string_view directory_part,
                           const DosDirEntry& entry) {
  // A tree listing mixes files of several directories, so a bare name would not tell where its
  // file lies.
  const bool with_directory = options.include_subdirectories || options.full_path;
  return FileLine(entry.size, options.open_button, options.close_button,
                  with_directory ? directory_part : std::string_view(), entry.name);
}

void TreeLister::WriteHeader(std::string_view directory_part) {
  page_.WriteNames(HeaderLine(options_.include_subdirectories, directory_part, options_.open_button,
                              options_.close_button));
}

void TreeLister::WriteFile(std::string_view directory_part, const DosDirEntry& entry) {
  page_.WriteNames(ListedFileLine(options_, directory_part, entry));
  // Counts lines written one by one; ListTree adds the count of a whole level instead.
  ++file_lines_;
}

void TreeLister::ListDirectory(const std::string& search_path) {
  SearchPathParts split = SplitSearchPath(search_path);
  if (std::string refusal = TooLongMessage(split, search_path); !refusal.empty()) {
    ConsoleWrite(refusal);
    return;
  }
  DosFinder finder;
  DosDirEntry entry;
  // The header waits for the first match, so a directory without matching files adds nothing to
  // the page.
  if (!finder.First(search_path, 0, &entry)) return;
  WriteHeader(split.directory_part);
  do {
    WriteFile(split.directory_part, entry);
  } while (finder.Next(&entry));
}

void TreeLister::ListTree(const std::string& search_path) {
  WalkDepthFirst(
      TreeLevel{search_path, std::nullopt}, options_.threads,
      [this](const TreeLevel& level) { return ListTreeLevel(level, options_); },
      [this](LevelListing& listing) {
        // A refused level has neither text nor subdirectories, so its message is all it adds, and
        // the walk goes on with the remaining levels.
        if (!listing.refusal.empty()) ConsoleWrite(listing.refusal);
        if (!listing.text.empty()) page_.WriteNames(listing.text);
        file_lines_ += listing.file_lines;
        return !Interrupted();  // Ctrl+C: the caller drops the listing
      });
}

}  // namespace hx::dir_tree
