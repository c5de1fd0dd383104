// Variables set for the programs this process starts.
#include "env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/sandbox.h"

namespace hx {
namespace {

// Puts PATH and one test variable back as they were.
class EnvironmentTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (saved_path_) setenv("PATH", saved_path_->c_str(), 1);
    unsetenv("HX_ENV_TEST");
  }
  std::optional<std::string> saved_path_ =
      getenv("PATH") ? std::optional<std::string>(getenv("PATH")) : std::nullopt;
  test::Sandbox sandbox_;
  test::SandboxProcessEnv env_{sandbox_};
};

TEST_F(EnvironmentTest, DosPathBecomesTheHostSearchPath) {
  const struct {
    const char* dos;
    std::string host;
  } cases[] = {
      {"C:\\BIN2", sandbox_.root() + "/BIN2"},
      {"C:\\A;/usr/bin;Q:\\UNMAPPED;;C:\\B",
       sandbox_.root() + "/A:/usr/bin:" + sandbox_.root() + "/B"},
      {"", ""},  // searches nowhere, unlike an unset PATH
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos);
    SetEnvironment("PATH", c.dos);
    ASSERT_NE(getenv("PATH"), nullptr);
    EXPECT_EQ(std::string(getenv("PATH")), c.host);
  }
}

TEST_F(EnvironmentTest, SetListAndRemove) {
  SetEnvironment("HX_ENV_TEST", test::Sjis("値"));
  EXPECT_EQ(std::string(getenv("HX_ENV_TEST")), "値");  // the host encoding
  std::vector<std::string> entries = EnvironmentEntries();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "HX_ENV_TEST=" + test::Sjis("値")),
            entries.end());
  SetEnvironment("HX_ENV_TEST", "");
  EXPECT_EQ(getenv("HX_ENV_TEST"), nullptr);
}

}  // namespace
}  // namespace hx
