// The link walk: pages in a queue, each name looked up once in the store.
#include "link_walk.h"

#include <utility>

#include "dos_file.h"
#include "dos_path.h"
#include "interrupt.h"
#include "page_pieces.h"
#include "process.h"
#include "sjis.h"

namespace hx {
namespace {

// Programs whose lookup is kept, so that memory stays bounded.
constexpr size_t kProgramsKeptMax = 4096;

// Longer lines than a page may hold are looked at for their first button only.
constexpr size_t kLineBytesMax = 64 * 1024;

// The text between the line's first opening button character and the next
// closing one, without the blanks around it, bytes as the page holds them.
std::string WrittenTarget(std::string_view line, char open_button, char close_button) {
  const size_t open = line.find(open_button);
  if (open == std::string_view::npos) return {};
  std::string_view text = line.substr(open + 1);
  text = text.substr(0, text.find(close_button));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The folder of an absolute path as a current path: "C:\DOC", "C:\" at the root.
std::string FolderOf(const std::string& dos_path) {
  std::string folder = SplitDosPath(dos_path).directory;
  if (folder.size() == 2) folder += '\\';
  return folder;
}

}  // namespace

std::string FoldDosName(std::string_view dos_path) {
  std::string folded(dos_path);
  for (size_t i = 0; i < folded.size();) {
    const size_t length = SjisCharLength(folded, i);
    if (length == 1 && folded[i] >= 'a' && folded[i] <= 'z') folded[i] = folded[i] - 'a' + 'A';
    i += length;
  }
  return folded;
}

LinkWalk::LinkWalk(LinkSettings settings) : settings_(std::move(settings)) {}

std::string LinkWalk::Key(std::string_view dos_path) const {
  std::string key = FoldDosName(dos_path);
  if (!tree_key_.empty() && key.starts_with(tree_key_)) key.erase(0, tree_key_.size());
  return key;
}

std::string LinkWalk::PathOf(PageId page) const {
  const PageStore::Kept kept = pages_.KeptOf(page);
  if (!kept.title.empty()) return std::string(kept.title);
  const std::string_view key = pages_.Name(page);
  const bool absolute = key.size() >= 2 && key[1] == ':';
  return absolute ? std::string(key) : tree_path_ + std::string(key);
}

LinkWalk::Known LinkWalk::KnownOf(PageId page) const {
  const PageStore::Kept kept = pages_.KeptOf(page);
  return {kept.opened, kept.has_line};
}

bool LinkWalk::MeetFile(const std::string& path, bool as_page, PageId* met) {
  const std::string key = Key(path);
  PageId page;
  Known known;
  std::string shown;
  if (pages_.Find(key, &page)) {
    *met = page;
    known = KnownOf(page);
    if (!as_page || !known.exists || known.is_page) return known.exists;
    shown = PathOf(page);
  } else {
    page = pages_.Add(key);
    *met = page;
    known.exists = DosIsFile(path);
    shown = path;
  }
  known.is_page = as_page && known.exists;
  PageFacts facts;
  facts.opened = known.exists;
  facts.has_line = known.is_page;
  // The path is kept only where the key does not give it back as written.
  const bool relative = key.size() < 2 || key[1] != ':';
  if (shown != (relative ? tree_path_ + key : key)) facts.title = shown;
  pages_.Keep(page, facts);
  if (known.is_page) queue_.Push(page);
  return known.exists;
}

bool LinkWalk::ProgramFound(const ResolvedLink& link, const std::string& page_folder) {
  if (link.file.empty()) return false;
  // A lookup reads folders along PATH: each name is looked up once from
  // each folder.
  std::string key = page_folder;
  key += '\0';
  key += link.file;
  const auto known = programs_found_.find(key);
  if (known != programs_found_.end()) return known->second;
  // A bare name is looked for in the page's folder first, as the viewer,
  // which runs in that folder, looks for it.
  if (current_folder_ != page_folder && DosSetDrive(page_folder[0]) &&
      DosChangeDirectory(page_folder)) {
    current_folder_ = page_folder;
  }
  const bool found = !ResolveProgram(link.file).empty();
  if (programs_found_.size() >= kProgramsKeptMax) programs_found_.clear();
  programs_found_.emplace(std::move(key), found);
  return found;
}

bool LinkWalk::WalkPage(PageId page, const ButtonVisit& on_button, const PageVisit& on_page,
                        const TextVisit& on_text) {
  const std::string path = PathOf(page);
  PageText page_text;
  if (!page_text.Open(path)) return true;
  PieceReader& pieces = page_text.pieces();
  const TextEncoding encoding = page_text.encoding();
  ++pages_walked_;
  walking_ = page;
  if (on_page && !on_page(path, encoding)) return false;
  const std::string folder = FolderOf(path);
  const char drive = folder[0];
  const std::string directory = folder.size() > 3 ? folder.substr(2) : std::string();

  std::string_view piece;
  int line = 0;
  for (bool line_start = true; pieces.NextView(&piece, kLineBytesMax);) {
    if (on_text) on_text(piece);
    const bool whole = piece.ends_with('\n');
    const bool first_piece = line_start;
    line_start = whole;
    if (!first_piece) {
      if (whole) ++line;
      continue;
    }
    if (whole) piece.remove_suffix(1);
    const std::string_view text = UpToNul(piece);
    ButtonTarget target;
    if (ExtractButton(text, settings_.open_button, settings_.close_button, &target, encoding) ==
        0) {
      if (whole) ++line;
      continue;
    }
    ++buttons_;
    WalkedButton button;
    button.line = line;
    button.written = WrittenTarget(text, settings_.open_button, settings_.close_button);
    if (!settings_.url_command.empty() && IsWebAddress(target.text)) {
      button.link = {LinkKind::kWebAddress, settings_.url_command + " " + target.text, target.text};
    } else {
      button.link =
          ResolveLink(target, settings_.bindings, settings_.viewer_program, drive, directory);
    }
    switch (button.link.kind) {
      case LinkKind::kNothing: break;
      case LinkKind::kPage:
      case LinkKind::kBoundFile:
        if (button.link.file.empty()) break;
        button.path = DosAbsolutePathFrom(folder, button.link.file);
        button.found = MeetFile(button.path, button.link.kind == LinkKind::kPage, &button.page);
        break;
      case LinkKind::kDosCommand:
      case LinkKind::kWebAddress: button.found = true; break;
      case LinkKind::kProgram:
      case LinkKind::kCommand: button.found = ProgramFound(button.link, folder); break;
    }
    if (!on_button(path, button)) return false;
    if (whole) ++line;
  }
  return true;
}

bool LinkWalk::Walk(const std::string& start_page, const ButtonVisit& on_button,
                    const PageVisit& on_page, const TextVisit& on_text) {
  const std::string before = DosCurrentPath();
  const std::string start = DosAbsolutePath(start_page);
  tree_path_ = FolderOf(start);
  if (!tree_path_.ends_with('\\')) tree_path_ += '\\';
  tree_key_ = FoldDosName(tree_path_);
  current_folder_ = before;
  PageId start_page_met;
  if (!MeetFile(start, true, &start_page_met)) return false;
  for (PageId page; !stopped_ && queue_.Pop(&page);) {
    if (Interrupted() || !WalkPage(page, on_button, on_page, on_text)) stopped_ = true;
  }
  // What only the walk needs goes now: its callers may work on long after.
  queue_ = PageQueue();
  programs_found_.clear();
  if (current_folder_ != before) {
    DosSetDrive(before[0]);
    DosChangeDirectory(before);
  }
  return true;
}

bool LinkWalk::Named(std::string_view dos_path) const {
  PageId page;
  return Find(dos_path, &page);
}

bool LinkWalk::Find(std::string_view dos_path, PageId* page) const {
  return pages_.Find(Key(dos_path), page);
}

}  // namespace hx
