// The walk over every page reachable from a start page, opening each button
// the way the viewer opens it: each page once, each button with its line,
// the target as written, what it opens and whether that exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "link_target.h"
#include "page_store.h"
#include "text.h"

namespace hx {

/// The viewer settings that decide what a button opens.
struct LinkSettings {
  char open_button = '<';
  char close_button = '>';
  std::vector<ExtensionBinding> bindings;
  std::string viewer_program = "hxnav.exe";
  /// "url=": the program web addresses go to; none, and they are names.
  std::string url_command;
};

/// One button of a page walked.
struct WalkedButton {
  /// The line index of the button's line, counted from 0.
  int line = 0;
  /// The target as the page writes it, between the button characters and
  /// without the blanks around it, in the page's encoding.
  std::string written;
  /// What the viewer runs for it.
  ResolvedLink link;
  /// The absolute DOS path of the page or file it names; empty for a
  /// program, a command, or a button that opens nothing.
  std::string path;
  /// The walk's store page of `path`, when `path` is not empty.
  PageStore::PageId page = 0;
  /// The page, file, program or command exists (a DOS internal command and
  /// a web address with "url=" set count as found, never looked up); false
  /// for a button that opens nothing.
  bool found = false;
};

class LinkWalk {
 public:
  /// Takes a page about to be walked: its absolute DOS path and encoding.
  /// False stops the walk.
  using PageVisit = std::function<bool(const std::string& page, TextEncoding encoding)>;
  /// Takes each button of that page, in page order. False stops the walk.
  using ButtonVisit = std::function<bool(const std::string& page, const WalkedButton& button)>;
  /// Takes each piece of that page's text as the walk reads it, in order:
  /// together they are the whole text (CR bytes gone, as the viewer reads it).
  using TextVisit = std::function<void(std::string_view piece)>;

  explicit LinkWalk(LinkSettings settings);

  /// Walks the start page (a DOS path, made absolute) and every page its
  /// buttons lead to, each once, breadth first. False when the start page
  /// cannot be opened. A program's name is looked up from its page's folder,
  /// which becomes the current directory meanwhile; the one before is the
  /// current one again afterwards.
  bool Walk(const std::string& start_page, const ButtonVisit& on_button,
            const PageVisit& on_page = {}, const TextVisit& on_text = {});

  /// True when the walk met the page or file of this absolute DOS path: the
  /// start page, or one a walked button names (letter case aside).
  bool Named(std::string_view dos_path) const;

  /// The store's page of an absolute DOS path the walk met (letter case
  /// aside); false for one it never met.
  bool Find(std::string_view dos_path, PageStore::PageId* page) const;
  /// The absolute path of a page met, in the letter case first met.
  std::string PathOf(PageStore::PageId page) const;
  const PageStore& store() const { return pages_; }
  /// A caller's own marks of a page met (PageStore::MarksOf), 0 until set.
  uint8_t MarksOf(PageStore::PageId page) const { return pages_.MarksOf(page); }
  void SetMarks(PageStore::PageId page, uint8_t marks) { pages_.SetMarks(page, marks); }
  /// The store's page being walked, from its PageVisit on.
  PageStore::PageId walking() const { return walking_; }

  size_t pages_walked() const { return pages_walked_; }
  size_t buttons() const { return buttons_; }
  /// True when Walk stopped early (a visit said so, or Ctrl+C).
  bool stopped() const { return stopped_; }

 private:
  using PageId = PageStore::PageId;

  struct Known {
    bool exists = false;   // a file, not a folder
    bool is_page = false;  // walked, or to be walked, as a page
  };

  /// The store's name of a path: blind to the case of its letters, and
  /// relative to the start page's folder when it lies under it, so that a
  /// hypertext's names take little room.
  std::string Key(std::string_view dos_path) const;
  Known KnownOf(PageId page) const;
  /// The page or file `path` (absolute), looked up once; queued to be
  /// walked when it is a page and new as one.
  bool MeetFile(const std::string& path, bool as_page, PageId* met);
  bool ProgramFound(const ResolvedLink& link, const std::string& page_folder);
  bool WalkPage(PageId page, const ButtonVisit& on_button, const PageVisit& on_page,
                const TextVisit& on_text);

  LinkSettings settings_;
  PageStore pages_;
  PageQueue queue_;       // pages to walk
  std::string tree_key_;  // the start page's folder and a backslash, as a key
  std::string tree_path_;
  std::string current_folder_;  // where the last program was looked up
  // Whether a program was found, by the folder of its page and its name.
  std::unordered_map<std::string, bool> programs_found_;
  PageId walking_ = 0;
  size_t pages_walked_ = 0;
  size_t buttons_ = 0;
  bool stopped_ = false;
};

/// `dos_path` with its ASCII letters in capitals, Shift-JIS characters
/// kept whole: two names the host matches blind to case fold alike.
std::string FoldDosName(std::string_view dos_path);

}  // namespace hx
