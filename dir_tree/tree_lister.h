// Writing the listing page: one directory, or a whole tree depth first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "built_page.h"
#include "dos_file.h"

namespace hx::dir_tree {

/// Longest search path and pattern one directory listing holds; a longer one
/// is refused for that directory (and so for everything below it).
constexpr size_t kListSearchPathMax = 59;
constexpr size_t kListPatternMax = 15;

struct ListingOptions {
  bool include_subdirectories = false;
  bool full_path = false;
  char open_button = '<';
  char close_button = '>';
  int threads = 1;  // the tree walk lists directories on this many threads
};

struct SearchPathParts {
  std::string directory_part;  // up to and including the last backslash
  std::string pattern;
};
SearchPathParts SplitSearchPath(const std::string& search_path);
/// The message for a search path a listing refuses (too long a directory
/// part and pattern, or pattern), or nothing when it is listed.
std::string TooLongMessage(const SearchPathParts& parts, const std::string& search_path);
/// A file a listing shows: not hidden, system, a volume label or a directory.
bool IsOrdinaryFile(const DosDirEntry& entry);

/// The header line of a directory's files ("\n----------D\n", or with
/// subdirectories "\n.---------D\n"). The line holds no button: D is written
/// as it is, quoted (common/listed_name.h) only when it holds a button
/// character or a control byte.
std::string HeaderLine(bool include_subdirectories, std::string_view directory_part,
                       char open_button = '<', char close_button = '>');
/// One file line: the size in thousands ("%7ldk"), then the button holding
/// `directory_part` (empty for bare names) and the name with a blank each side.
/// A path without any "." gets one at its end, so that the button opens it
/// as a page instead of running a program of that name; a path that could
/// not stay one file name in a button is written in the quoted form
/// (common/listed_name.h).
std::string FileLine(uint32_t size, char open_button, char close_button,
                     std::string_view directory_part, std::string_view name);
/// The file line of `entry` found in `directory_part`, as `options` list it:
/// with its directory part when subdirectories or full paths are listed.
std::string ListedFileLine(const ListingOptions& options, std::string_view directory_part,
                           const DosDirEntry& entry);

class TreeLister {
 public:
  TreeLister(BuiltPage& page, const ListingOptions& options) : page_(page), options_(options) {}

  /// Lists the files that match `search_path` (directory part and pattern).
  void ListDirectory(const std::string& search_path);
  /// Lists `search_path`, then the same pattern in every subdirectory whose
  /// attribute byte is exactly "directory" and that is not a symbolic link,
  /// depth first in directory order. A linked directory gets no file line.
  /// The page is the same on any number of threads.
  void ListTree(const std::string& search_path);

  long file_lines() const { return file_lines_; }

 private:
  void WriteHeader(std::string_view directory_part);
  void WriteFile(std::string_view directory_part, const DosDirEntry& entry);

  BuiltPage& page_;  // Shift-JIS while every name fits, else UTF-8
  ListingOptions options_;
  long file_lines_ = 0;
};

}  // namespace hx::dir_tree
