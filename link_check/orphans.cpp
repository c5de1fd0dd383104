// The folder tree walked for pages nothing named. A folder is read entry by
// entry, and only its orphans and subfolders are held, so that a folder of a
// hundred thousand pages takes no more memory than the walk did.
#include "link_check/orphans.h"

#include <algorithm>
#include <vector>

#include "dos_file.h"
#include "interrupt.h"
#include "text_util.h"

namespace hx::link_check {
namespace {

bool IsPageName(std::string_view name) {
  return name.size() > 4 && EqualsFold(name.substr(name.size() - 4), ".hpt");
}

bool Visit(const LinkWalk& walk, const std::string& folder,
           const std::function<bool(const std::string& dos_path)>& take) {
  const std::string prefix = folder.ends_with('\\') ? folder : folder + "\\";
  std::vector<std::string> orphans, subfolders;
  DosListDirectory(prefix, [&](const DosListedEntry& entry) {
    if (entry.is_directory) {
      if (!entry.is_link) subfolders.emplace_back(entry.name);
    } else if (IsPageName(entry.name)) {
      std::string path = prefix + std::string(entry.name);
      if (!walk.Named(path)) orphans.push_back(std::move(path));
    }
    return !Interrupted();
  });
  std::sort(orphans.begin(), orphans.end());
  for (const std::string& orphan : orphans) {
    if (!take(orphan)) return false;
  }
  std::sort(subfolders.begin(), subfolders.end());
  for (const std::string& subfolder : subfolders) {
    if (Interrupted() || !Visit(walk, prefix + subfolder, take)) return false;
  }
  return true;
}

}  // namespace

void ForEachOrphan(const LinkWalk& walk, const std::string& folder,
                   const std::function<bool(const std::string& dos_path)>& take) {
  Visit(walk, folder, take);
}

}  // namespace hx::link_check
