// The folder tree walked for pages nothing named.
#include "link_check/orphans.h"

#include <vector>

#include "common/dos_file.h"
#include "common/interrupt.h"
#include "common/text_util.h"

namespace hx::link_check {
namespace {

bool IsPageName(const std::string& name) {
  return name.size() > 4 && EqualsFold(std::string_view(name).substr(name.size() - 4), ".hpt");
}

bool Visit(const LinkWalk& walk, const std::string& folder,
           const std::function<bool(const std::string& dos_path)>& take) {
  const std::string prefix = folder.ends_with('\\') ? folder : folder + "\\";
  std::vector<std::string> subfolders;
  DosFinder finder(DosFinder::Detail::kNoDirectoryTimes);
  DosDirEntry entry;
  for (bool found = finder.First(prefix + "*.*", kAttrDirectory | kAttrHidden | kAttrSystem,
                                 &entry);
       found; found = finder.Next(&entry)) {
    if (entry.name == "." || entry.name == "..") continue;
    const std::string path = prefix + entry.name;
    if (entry.attributes & kAttrDirectory) {
      if (!entry.is_link) subfolders.push_back(path);
    } else if (IsPageName(entry.name) && !walk.Named(path)) {
      if (!take(path)) return false;
    }
  }
  for (const std::string& subfolder : subfolders) {
    if (Interrupted() || !Visit(walk, subfolder, take)) return false;
  }
  return true;
}

}  // namespace

void ForEachOrphan(const LinkWalk& walk, const std::string& folder,
                   const std::function<bool(const std::string& dos_path)>& take) {
  Visit(walk, folder, take);
}

}  // namespace hx::link_check
