// The output folder of a site.
#include "web_export/site_folder.h"

#include "dos_file.h"
#include "dos_path.h"
#include "encoding.h"
#include "web_export/page_html.h"

namespace hx::web_export {

SiteFolder::Refusal SiteFolder::Prepare() {
  const Refusal refusal = Check();
  // Below the folder every name is written as the site spells it; the
  // folder itself keeps the letter case it has.
  if (refusal == Refusal::kNone) {
    if (std::optional<std::string> stored = HostToDosPath(DosToHostPath(root_))) root_ = *stored;
  }
  return refusal;
}

SiteFolder::Refusal SiteFolder::Check() {
  const int attributes = DosGetAttributes(root_);
  // A missing folder is made; the folder above it must be there.
  if (attributes < 0) return DosMakeDirectory(root_) ? Refusal::kNone : Refusal::kCannotCreate;
  if ((attributes & kAttrDirectory) == 0) return Refusal::kNotFolder;
  if (DosExists(DosPathOf(kStylesheetName))) return Refusal::kNone;
  DosFinder finder(DosFinder::Detail::kNoDirectoryTimes);
  DosDirEntry entry;
  bool empty = true;
  for (bool found =
           finder.First(root_ + "\\*.*", kAttrDirectory | kAttrHidden | kAttrSystem, &entry);
       found && empty; found = finder.Next(&entry)) {
    if (entry.name != "." && entry.name != "..") empty = false;
  }
  return empty ? Refusal::kNone : Refusal::kNotEmpty;
}

std::string SiteFolder::DosPathOf(std::string_view site_path) const {
  std::string path = root_;
  while (!site_path.empty()) {
    const size_t slash = site_path.find('/');
    path += '\\';
    path += FromHostName(site_path.substr(0, slash));
    site_path = slash == std::string_view::npos ? std::string_view() : site_path.substr(slash + 1);
  }
  return path;
}

bool SiteFolder::MakeFoldersFor(std::string_view site_path) {
  for (size_t slash = site_path.find('/'); slash != std::string_view::npos;
       slash = site_path.find('/', slash + 1)) {
    std::string folder(site_path.substr(0, slash));
    if (folders_.count(folder)) continue;
    const std::string dos_folder = DosPathOf(folder);
    if (!DosIsDirectory(dos_folder) && !DosMakeDirectory(dos_folder)) return false;
    folders_.insert(std::move(folder));
  }
  return true;
}

bool SiteFolder::Create(std::string_view site_path, DosFile* file) {
  std::string dos_path;
  // The site's own names never differ only in case from another there.
  return PathToWrite(site_path, &dos_path) && file->CreateAsWritten(dos_path);
}

bool SiteFolder::PathToWrite(std::string_view site_path, std::string* dos_path) {
  if (!MakeFoldersFor(site_path)) return false;
  *dos_path = DosPathOf(site_path);
  return true;
}

bool SiteFolder::WriteFile(const std::string& dos_path, std::string_view bytes) {
  DosFile file;
  // The site's own names never differ only in case from another there.
  if (!file.CreateAsWritten(dos_path)) return false;
  const bool written = file.Write(bytes);
  return file.Close() && written;
}

bool SiteFolder::Write(std::string_view site_path, std::string_view bytes) {
  std::string dos_path;
  return PathToWrite(site_path, &dos_path) && WriteFile(dos_path, bytes);
}

bool SiteFolder::Copy(const std::string& dos_source, std::string_view site_path) {
  std::string target;
  if (!PathToWrite(site_path, &target)) return false;
  // A copy onto its own source would empty it.
  if (DosSameFile(dos_source, target)) return true;
  DosFile from, to;
  if (!from.Open(dos_source, DosFile::Mode::kRead) || !to.CreateAsWritten(target)) return false;
  const bool copied = CopyFileBytes(from, to) == CopyResult::kDone;
  return to.Close() && copied;
}

}  // namespace hx::web_export
