// The cycle rule: a page already on the way is walked once more, then cut off.
#include "name_chain.h"

namespace hx::title_tree {

bool NameChain::ShouldFollow(std::string_view name, int depth) {
  for (int i = 0; i < depth; ++i) {
    if (names[i] != name) continue;
    if (repeat_counter > 0) {
      repeat_counter = 0;
      return false;
    }
    ++repeat_counter;
  }
  return true;
}

}  // namespace hx::title_tree
