// Which button targets hxtl follows.
#include "follow_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::title_tree {
namespace {

using hx::test::Sjis;

TEST(FollowTarget, Cases) {
  struct Case {
    std::string piece;
    std::optional<std::string> target;
  };
  const std::vector<Case> cases = {
      {"<a.hpt>\n", "a.hpt"},
      {"see <sub\\b.hpt> here\n", "sub\\b.hpt"},
      {"<  *?!sub.hpt  remark>\n", "sub.hpt"},
      {"<*sub.hpt>", "sub.hpt"},
      {"<!?x.hpt>", "?x.hpt"},  // the marks are skipped only in their order
      {"<**x.hpt>", "*x.hpt"},  // and each at most once
      {"<prog.exe>", std::nullopt},
      {"<TOOL.COM x>", std::nullopt},
      {"<run.Bat>", std::nullopt},
      {"<a.exec>", std::nullopt},  // four bytes from the dot decide
      {"<a.ex>", "a.ex"},
      {"<dir.exe\\a.hpt>", std::nullopt},  // the first dot decides, even in a directory
      {"<notes>", std::nullopt},
      {"<my file.hpt>", std::nullopt},
      {"<   >", std::nullopt},
      {"<>", std::nullopt},
      {"<a.hpt", std::nullopt},
      {"a.hpt>", std::nullopt},
      {"> <a.hpt>", "a.hpt"},
      {"<a.hpt> <b.hpt>", "a.hpt"},
      {"<x<y.hpt>", "x<y.hpt"},  // a second "<" belongs to the target
      {"<a.hpt remark> <b.hpt>", "a.hpt"},
      {"<" + Sjis("日本.hpt") + ">", Sjis("日本.hpt")},
      {"no button\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    EXPECT_EQ(FindFollowTarget(c.piece), c.target);
  }
}

}  // namespace
}  // namespace hx::title_tree
