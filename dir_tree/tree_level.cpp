// One level of the tree walk.
#include "dir_tree/tree_level.h"

#include "dos_wildcard.h"
#include "interrupt.h"

namespace hx::dir_tree {

LevelListing ListTreeLevel(const TreeLevel& level, const ListingOptions& options) {
  LevelListing listing;
  const SearchPathParts split = SplitSearchPath(level.search_path);
  // Every level adds at least two characters to the search path, so this
  // limit also bounds the depth of the walk.
  listing.refusal = TooLongMessage(split, level.search_path);
  if (!listing.refusal.empty() || Interrupted()) return listing;

  // One pass over the directory gives both its matching files and its
  // subdirectories. The walk needs no times of directories, and opens each
  // subdirectory through the host path its parent's search already holds.
  DosFinder finder(DosFinder::Detail::kNoDirectoryTimes);
  DosDirEntry entry;
  bool found = level.location ? finder.FirstIn(*level.location, "*.*", kAttrDirectory, &entry)
                              : finder.First(split.directory_part + "*.*", kAttrDirectory, &entry);
  for (; found; found = finder.Next(&entry)) {
    if (IsOrdinaryFile(entry)) {
      if (!DosWildcardMatch(split.pattern, entry.name)) continue;
      if (listing.file_lines == 0)
        listing.text += HeaderLine(options.include_subdirectories, split.directory_part,
                                   options.open_button, options.close_button);
      ++listing.file_lines;
      listing.text += ListedFileLine(options, split.directory_part, entry);
    } else if (entry.attributes == kAttrDirectory && !entry.name.starts_with('.') &&
               !entry.is_link) {
      // A linked directory is not entered: the walk could loop or leave the tree.
      listing.subdirectories.push_back({split.directory_part + entry.name + '\\' + split.pattern,
                                        finder.LocationOf(entry.name)});
    }
  }
  return listing;
}

}  // namespace hx::dir_tree
