// The list of files a run works on: from a pattern, from the buttons of a
// reference page, or the one /F file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dos_file.h"
#include "keyword_finder/command_line.h"
#include "keyword_finder/finder_settings.h"

namespace hx::keyword_finder {

/// The name a reference page line contributes: the text of its first complete
/// button, blanks after the opening character skipped, cut at its first blank.
/// Empty when the line holds no complete button or the button is blank.
std::string ReferenceButtonName(std::string_view line, char open, char close);

/// Whether the run lists files (first lines only) or searches them for the key.
bool IsListingRun(const FinderRequest& request);

/// A file to work on: its name as the result page shows it, and the path it
/// is opened by (without the dot that a name without extension is given).
struct ListedFile {
  static constexpr uint32_t kNotRead = UINT32_MAX;
  std::string name;
  std::string open_path;
  // A pattern's file: its place in the folder's own order (0, 1, 2, ...
  // over the files found); kNotRead for the others.
  uint32_t read_index = kNotRead;
  // A pattern's file: the finder that found it, and where its name as
  // found begins in `open_path`.
  const DosFinder* finder = nullptr;
  uint32_t found_name_at = 0;
};

/// Opens `listed` for reading as DosFile::OpenRegular does: a pattern's
/// file through the folder its finder holds open.
[[nodiscard]] DosFile::ReadOpen OpenListedFile(const ListedFile& listed, DosFile* file, long* size);

/// The file list stage: hands the files out one at a time, in the order
/// found, so that a list of any length takes little memory. The configured
/// reference page itself is never among them.
class FileListSource {
 public:
  FileListSource(const FinderRequest& request, const FinderSettings& settings);

  /// Sees a pattern's file as its folder is read, before the files are put
  /// in the order that Next hands them out in: the name the folder gives
  /// and its place in the folder's order (see FileOf).
  using EachRead = std::function<void(std::string_view name, uint32_t read_index)>;

  /// Finds the first file, printing the messages of a missing pattern match
  /// or reference page on the console. False when there is no file at all.
  /// `each_read` sees every file of a pattern as its folder is read.
  bool Start(const EachRead& each_read = nullptr);
  /// The next file; false at the end of the list.
  bool Next(ListedFile* file);
  /// The file that a name given to EachRead stands for, as Next gives it;
  /// false for one that Next leaves out. Safe on any thread once Start runs.
  bool FileOf(std::string_view name, uint32_t read_index, ListedFile* file) const;

  static constexpr uint64_t kCountUnknown = UINT64_MAX;
  /// A pattern's list, once Start has found its files: how many Next hands
  /// out in all, each of which FileAt gives on any thread, in any order;
  /// kCountUnknown for the other lists, which only Next hands out.
  uint64_t Count() const { return count_; }
  /// The file that Next hands out as the one at `seq` (0, 1, 2, ...) of the
  /// list, for `seq` below Count().
  void FileAt(uint64_t seq, ListedFile* file) const;

 private:
  bool Fetch(ListedFile* file);
  ListedFile Found(std::string_view name, uint32_t read_index) const;
  void FillFound(std::string_view name, uint32_t read_index, ListedFile* file) const;
  bool IsReferencePage(const ListedFile& file) const;
  bool NextReferenceName(ListedFile* file);
  // Counts a pattern's files and notes the places of those that are the
  // reference page.
  void CountFound();

  const FinderRequest& request_;
  const FinderSettings& settings_;
  enum class Kind { kPattern, kReference, kOneFile } kind_;
  // Files alone, found without a stat each: the workers open them anyway.
  DosFinder finder_{DosFinder::Detail::kFileNames};
  TextReader reference_;
  std::string piece_;   // the piece of the reference page read last
  std::string prefix_;  // put before each found name
  bool started_ = false;
  bool ended_ = false;
  bool has_first_ = false;
  ListedFile first_;
  uint64_t count_ = kCountUnknown;
  // A pattern's places in name order that Next leaves out, ascending.
  std::vector<size_t> left_out_;
};

}  // namespace hx::keyword_finder
