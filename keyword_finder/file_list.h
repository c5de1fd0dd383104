// The list of files a run works on: from a pattern, from the buttons of a
// reference page, or the one /F file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "keyword_finder/command_line.h"
#include "keyword_finder/finder_settings.h"

namespace hx::keyword_finder {

/// The name a reference page line contributes: the text of its first complete
/// button, blanks after the opening character skipped, cut at its first blank.
/// Empty when the line holds no complete button or the button is blank.
std::string ReferenceButtonName(std::string_view line, char open, char close);

/// Whether the run lists files (first lines only) or searches them for the key.
bool IsListingRun(const FinderRequest& request);

enum class FileListStatus { kOk, kNoFile };

/// A file to work on: its name as the result page shows it, and the path it
/// is opened by (without the dot that a name without extension is given).
struct ListedFile {
  std::string name;
  std::string open_path;
};

struct FileList {
  FileListStatus status = FileListStatus::kOk;
  std::vector<ListedFile> files;  // in the order found
};

/// Builds the file list, printing the messages of a missing pattern match or
/// reference page on the console.
FileList BuildFileList(const FinderRequest& request, const FinderSettings& settings);

}  // namespace hx::keyword_finder
