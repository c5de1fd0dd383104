// The depth-first walk over page buttons that writes the title tree.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "name_chain.h"
#include "page_facts.h"
#include "page_store.h"

namespace hx::title_tree {

enum class WalkEnd { kNotOpened, kEmpty, kWalked, kOverSteps };

class TitleWalk {
 public:
  using PageReader = std::function<PageFacts(const std::string& name)>;
  /// Takes one tree entry's text; false when it could not be written, which
  /// stops the walk (a tree can grow far beyond the disk).
  using EntrySink = std::function<bool(const std::string& entry)>;
  /// The same with the entry's encoding: its page's, its name converted to it.
  using EncodedEntrySink = std::function<bool(const std::string& entry, TextEncoding encoding)>;
  /// One tree entry with what it stands for.
  struct Entry {
    int depth = 0;
    /// The file of the page it names, as the walk opened it.
    std::string_view page;
    /// The entry's text, in `encoding`.
    std::string_view text;
    TextEncoding encoding = TextEncoding::kShiftJis;
  };
  using EntryVisit = std::function<bool(const Entry& entry)>;

  /// `read_page` is asked once per name; `write_entry` gets each tree entry's text.
  TitleWalk(PageReader read_page, EntrySink write_entry);
  TitleWalk(PageReader read_page, EncodedEntrySink write_entry);
  TitleWalk(PageReader read_page, EntryVisit visit_entry);

  /// Walks the start page at depth 0 and everything below it.
  WalkEnd WalkStart(const std::string& start_name);

  int repeat_counter() const { return chain_.repeat_counter; }
  /// True once an entry could not be written and the walk gave up.
  bool stopped() const { return stopped_; }

 private:
  using PageId = PageStore::PageId;

  WalkEnd Walk(PageId page);
  /// Writes the entry of the page `name` at the current depth, followed by
  /// `text` (in `text_encoding`).
  void EmitEntry(const std::string& name, std::string_view text, TextEncoding text_encoding);

  PageReader read_page_;
  EntryVisit write_entry_;
  // A page reached by many ways is read once; its entries are still written
  // once per way, as the tree shows it. Each target name is looked up once,
  // when its page is read, so that an entry costs no lookup.
  PageStore pages_;
  NameChain chain_;
  int depth_ = 0;
  bool stopped_ = false;
};

}  // namespace hx::title_tree
