// The output folder of a site: files written and copied into it by their
// site paths, the folders on the way made as they are needed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "dos_file.h"

namespace hx::web_export {

class SiteFolder {
 public:
  /// `dos_folder`: the absolute DOS path of the output folder.
  explicit SiteFolder(std::string dos_folder) : root_(std::move(dos_folder)) {}

  /// Why a folder cannot take a site.
  enum class Refusal { kNone, kNotFolder, kCannotCreate, kNotEmpty };
  /// Creates the folder when it is missing (the one above it must exist);
  /// refuses a folder that holds anything but a site written before (one
  /// with the stylesheet at its root).
  Refusal Prepare();

  /// The DOS path of a site path ("sub/a.hpt.html").
  std::string DosPathOf(std::string_view site_path) const;
  /// Writes `bytes` as the file at `site_path`, raw; false on any failure.
  bool Write(std::string_view site_path, std::string_view bytes);
  /// Makes the folders on the way to `site_path` and gives its DOS path.
  bool PathToWrite(std::string_view site_path, std::string* dos_path);
  /// Writes `bytes` as the file `dos_path` of a folder made, raw; false on
  /// any failure. Safe on any thread.
  static bool WriteFile(const std::string& dos_path, std::string_view bytes);
  /// Creates the file at `site_path` for writing in parts, raw.
  bool Create(std::string_view site_path, DosFile* file);
  /// Copies the file `dos_source` to `site_path`; false on any failure.
  bool Copy(const std::string& dos_source, std::string_view site_path);

 private:
  Refusal Check();
  bool MakeFoldersFor(std::string_view site_path);

  std::string root_;
  std::unordered_set<std::string> folders_;  // site folders known to exist
};

}  // namespace hx::web_export
