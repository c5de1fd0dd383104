// The names on the way from the start page to the page being walked, and the
// cycle rule that decides whether a name found on that page is followed.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hx::title_tree {

constexpr int kDepthMax = 32;
constexpr int kChainEntries = kDepthMax + 1;

struct NameChain {
  /// Entry d holds the name by which the page of depth d on the current way was opened.
  std::array<std::string, kChainEntries> names;
  /// One counter for the whole walk; never reset between pages.
  int repeat_counter = 0;

  /// The cycle rule for `name` found on a page whose entries 0 to `depth` - 1
  /// are set: each equal entry (case counts) either raises the repeat counter
  /// or, when it is above 0, resets it and refuses the name.
  bool ShouldFollow(std::string_view name, int depth);
};

}  // namespace hx::title_tree
