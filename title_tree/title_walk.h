// The depth-first walk over page buttons that writes the title tree.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "title_tree/name_chain.h"
#include "title_tree/page_facts.h"

namespace hx::title_tree {

enum class WalkEnd { kNotOpened, kEmpty, kWalked, kOverSteps };

class TitleWalk {
 public:
  using PageReader = std::function<PageFacts(const std::string& name)>;
  using EntrySink = std::function<void(const std::string& entry)>;

  /// `read_page` is asked once per name; `write_entry` gets each tree entry's text.
  TitleWalk(PageReader read_page, EntrySink write_entry);

  /// Walks the start page at depth 0 and everything below it.
  WalkEnd WalkStart(const std::string& start_name);

  int repeat_counter() const { return chain_.repeat_counter; }

 private:
  WalkEnd Walk(const std::string& name);
  const PageFacts& Facts(const std::string& name);

  PageReader read_page_;
  EntrySink write_entry_;
  // A page reached by many ways is read once; its entries are still written
  // once per way, as the tree shows it.
  std::unordered_map<std::string, PageFacts> known_pages_;
  NameChain chain_;
  int depth_ = 0;
};

}  // namespace hx::title_tree
