// The install: `cmake --install` into a fresh prefix holds the ten programs
// and a manual page for each, and man renders every page without a warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace hx::test {
namespace {

// Installs the build once into a sandbox prefix and lets the tests inspect and run the result. The
// suite set-up stores the outcome of the install in install_, and SetUp checks it before each
// test, so a broken install stops every test at that point. The tests share the prefix, which is
// deleted after the last one.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new Sandbox;
    std::string cmake = OnPath("cmake");
    ASSERT_FALSE(cmake.empty()) << "cmake is not on the PATH";
    // The build tree is taken to be the direct parent of the programs' folder: /b/bin gives /b. A
    // trailing slash in HX_BIN_DIR would give /b/bin instead.
    const std::string build = fs::path(BinDir()).parent_path();
    install_ = RunProgram(cmake, {"--install", build, "--prefix", prefix_->Path("usr")},
                          prefix_->Env(), prefix_->root(), "", 120000);
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.out << install_.err; }

  static Sandbox* prefix_;
  static RunResult install_;
};
Sandbox* Install::prefix_ = nullptr;
RunResult Install::install_;

TEST_F(Install, HoldsEveryProgramAndItsManualPage) {
  std::vector<std::string> installed;
  for (const auto& entry : fs::directory_iterator(prefix_->Path("usr/bin")))
    installed.push_back(entry.path().filename());
  // The count catches extra files and the loop below missing ones. A newly installed program
  // therefore needs its name in kProgramNames.
  EXPECT_EQ(installed.size(), std::size(kProgramNames)) << "only the programs go to bin/";
  for (const char* name : kProgramNames) {
    SCOPED_TRACE(name);
    std::string program = prefix_->Path(std::string("usr/bin/") + name);
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;
    std::string page = prefix_->Path(std::string("usr/share/man/man1/") + name + ".1");
    // Fatal, because file_size throws on a missing file.
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    EXPECT_GT(fs::file_size(page), 200u);
  }
}

TEST_F(Install, InstalledProgramsRun) {
  // hxcmd of the prefix runs a DOS command on its own, with nothing beside it.
  RunResult echo = RunProgram(prefix_->Path("usr/bin/hxcmd"), {"/c", "echo installed"},
                              prefix_->Env({"PATH=/usr/bin:/bin"}), prefix_->root());
  EXPECT_EQ(echo.status, 0) << echo.err;
  EXPECT_EQ(echo.out, "installed\n");
}

TEST_F(Install, ManRendersEveryPageWithoutWarnings) {
  std::string man = OnPath("man");
  if (man.empty()) GTEST_SKIP() << "man is not installed";
  for (const char* name : kProgramNames) {
    SCOPED_TRACE(name);
    std::string page = prefix_->Path(std::string("usr/share/man/man1/") + name + ".1");
    RunResult shown =
        RunProgram(man, {"--warnings=w", "-l", page},
                   prefix_->Env({"MANWIDTH=80", "MANPAGER=cat", "PAGER=cat"}), prefix_->root());
    EXPECT_EQ(shown.status, 0);
    // Warnings come on standard error and need not change the exit status, so it has to be empty.
    EXPECT_EQ(shown.err, "") << "warnings of " << page;
    EXPECT_NE(shown.out.find("NAME"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(std::string(name) + " "), std::string::npos) << shown.out;
  }
}

}  // namespace
}  // namespace hx::test
