// Parsing of the drive map and the host-side lookups on it.
#include "drive_map.h"

#include "text_util.h"

namespace hx {
namespace {

// "/a/b/" -> "/a/b", "//" -> "/"; empty when not absolute.
std::string CleanRoot(std::string_view root) {
  if (root.empty() || root[0] != '/') return std::string();
  std::string out;
  for (char c : root) {
    // A slash is dropped only after another slash, so "//a//b//" leaves the loop as "/a/b/" and at
    // most one trailing slash remains to strip.
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// The prefix must end on a component boundary: "/home/me" covers "/home/me/data" but not
// "/home/mean". The root "/" needs its own case, because what follows it is normally a name's
// first letter, not a slash.
bool RootCovers(std::string_view root, std::string_view host_path) {
  if (root == "/") return !host_path.empty() && host_path[0] == '/';
  return host_path.substr(0, root.size()) == root &&
         (host_path.size() == root.size() || host_path[root.size()] == '/');
}

}  // namespace

DriveMap DriveMap::Parse(std::string_view hxdrives, std::string_view home) {
  DriveMap map;
  auto add = [&map](char letter, std::string_view root) {
    letter = FoldUpper(letter);
    std::string clean = CleanRoot(root);
    // The first entry for a letter wins: "C=/a;C=/b" keeps /a. A rejected entry is skipped without
    // stopping the parse.
    if (letter < 'A' || letter > 'Z' || clean.empty() || map.Find(letter) != nullptr) return;
    map.drives_.push_back({letter, clean});
  };
  while (!hxdrives.empty()) {
    size_t end = hxdrives.find(';');
    std::string_view item = hxdrives.substr(0, end);
    hxdrives = end == std::string_view::npos ? std::string_view() : hxdrives.substr(end + 1);
    if (item.size() >= 3 && item[1] == '=') add(item[0], item.substr(2));
  }
  // Reached also when every entry was rejected. A relative home is rejected too, which leaves only
  // the Z drive added below.
  if (map.drives_.empty()) add('C', home.empty() ? std::string_view("/") : home);
  bool root_covered = false;
  for (const DriveMapping& d : map.drives_) root_covered |= d.host_root == "/";
  if (!root_covered) {
    if (map.Find('Z') != nullptr) {
      // Z is taken by another folder: the first free letter from Y down holds "/".
      for (char letter = 'Y'; letter >= 'A'; --letter)
        if (map.Find(letter) == nullptr) {
          add(letter, "/");
          break;
        }
    } else {
      add('Z', "/");
    }
  }
  return map;
}

const DriveMapping* DriveMap::Find(char letter) const {
  letter = FoldUpper(letter);
  for (const DriveMapping& d : drives_)
    if (d.letter == letter) return &d;
  return nullptr;
}

// Two letters may share a root; the strict size comparison then keeps the one listed first.
const DriveMapping* DriveMap::Covering(std::string_view host_path) const {
  const DriveMapping* best = nullptr;
  for (const DriveMapping& d : drives_)
    if (RootCovers(d.host_root, host_path) &&
        (best == nullptr || d.host_root.size() > best->host_root.size()))
      best = &d;
  return best;
}

}  // namespace hx
