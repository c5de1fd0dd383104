// Where a copy lands and the check of its destination.
#include "tag_mover/copy_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/sandbox.h"

namespace hx::tag_mover {
namespace {

TEST(CopyLanding, Cases) {
  struct Case {
    const char *name, *destination;
    bool directory;
    const char* landing;
  };
  const std::vector<Case> cases = {
      {"a.txt", "OUT", true, "OUT\\a.txt"}, {"sub\\a.txt", "C:\\OUT\\", false, "C:\\OUT\\a.txt"},
      {"C:a.txt", "D:", false, "D:a.txt"},  {"sub/a.txt", "OUT", true, "OUT\\a.txt"},
      {"*.txt", "OUT", true, "OUT\\*.txt"}, {"a.txt", "b.txt", false, "b.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CopyLandingPath(c.name, c.destination, c.directory), c.landing);
  }
}

TEST(CopyCheck, LooksAtTheDestination) {
  hx::test::Sandbox sandbox;
  hx::test::SandboxProcessEnv in_sandbox(sandbox);
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("b.txt", "B");
  sandbox.WriteFile("OUT/a.txt", "A");
  EXPECT_EQ(CheckCopy("a.txt", "OUT"), CopyCheck::kArrived);
  EXPECT_EQ(CheckCopy("b.txt", "OUT"), CopyCheck::kMissing);
  // The landing is OUT\*.txt, so the one match a.txt is enough for kArrived although b.txt was
  // never copied.
  EXPECT_EQ(CheckCopy("*.txt", "OUT"), CopyCheck::kArrived);
  EXPECT_EQ(CheckCopy("*.doc", "OUT"), CopyCheck::kMissing);
  // A copy onto its own source, in any letter case, is no second copy.
  EXPECT_EQ(CheckCopy("a.txt", "C:\\"), CopyCheck::kOwnSource);
  EXPECT_EQ(CheckCopy("OUT\\a.txt", "out\\A.TXT"), CopyCheck::kOwnSource);
}

}  // namespace
}  // namespace hx::tag_mover
