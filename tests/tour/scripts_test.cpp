// The README's commands, run.sh and then test.sh, on a small project that
// stands in for this one (the build options and a test for each pass, a
// viewer that ends at once), so that the scripts' own logic runs for real
// in seconds: the test command runs the tests whatever ran before it, and
// fails when a pass finds none to run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace hx::test {
namespace {

// The options the scripts set, the targets test.sh builds by name, and one
// test in every pass (named so that the ThreadSanitizer pass picks it too)
// unless `with_tests` is false.
std::string StandInProject(bool with_tests) {
  return std::string(
             "cmake_minimum_required(VERSION 3.19)\n"
             "project(stand_in NONE)\n"
             "option(HX_TESTS \"\" ON)\n"
             "option(HX_FUZZ \"\" OFF)\n"
             "option(HX_SANITIZE \"\" OFF)\n"
             "option(HX_TSAN \"\" OFF)\n"
             "option(HX_WERROR \"\" OFF)\n"
             "file(WRITE ${CMAKE_BINARY_DIR}/bin/hxnav \"#!/bin/sh\\nexit 0\\n\")\n"
             "file(CHMOD ${CMAKE_BINARY_DIR}/bin/hxnav PERMISSIONS OWNER_READ OWNER_WRITE "
             "OWNER_EXECUTE)\n"
             "foreach(target hxfk hxtree hx_keyword_finder_test hx_dir_tree_test)\n"
             "  add_custom_target(${target})\n"
             "endforeach()\n"
             "if(HX_TESTS OR HX_FUZZ)\n"
             "  enable_testing()\n") +
         (with_tests ? "  add_test(NAME DepthFirstWalk.StandIn COMMAND ${CMAKE_COMMAND} -E true)\n"
                     : "") +
         "endif()\n";
}

class ReadmeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(OnPath("cmake").empty()) << "cmake is not on the PATH";
    const char* source = std::getenv("HX_SOURCE_DIR");
    const fs::path scripts =
        fs::path(source != nullptr ? source : HX_SOURCE_DIR_DEFAULT) / "scripts";
    // The other scripts (installing what is missing, checks of the source
    // tree) have nothing to do here.
    for (const fs::directory_entry& script : fs::directory_iterator(scripts)) {
      const std::string name = script.path().filename();
      const bool under_test = name == "run.sh" || name == "test.sh";
      box_.WriteFile("project/scripts/" + name,
                     under_test ? ReadSource(script.path()) : "exit 0\n");
    }
  }
  static std::string ReadSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  RunResult Script(const std::string& name) {
    return RunProgram("/bin/bash", {"scripts/" + name}, box_.Env(), box_.Path("project"), "",
                      240000);
  }

  Sandbox box_;
};

TEST_F(ReadmeCommands, TestCommandAfterRunRunsTheTestsOfEveryPass) {
  box_.WriteFile("project/CMakeLists.txt", StandInProject(true));
  RunResult run = Script("run.sh");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  RunResult test = Script("test.sh");
  EXPECT_EQ(test.status, 0) << test.out << test.err;
  EXPECT_EQ((test.out + test.err).find("No tests were found"), std::string::npos) << test.err;
  // The normal build, the sanitizers, ThreadSanitizer and the fuzz seeds.
  size_t passes = 0;
  for (size_t at = test.out.find("100% tests passed"); at != std::string::npos;
       at = test.out.find("100% tests passed", at + 1))
    ++passes;
  EXPECT_EQ(passes, 4u) << test.out;
}

TEST_F(ReadmeCommands, TestCommandFailsWhenAPassRunsNoTest) {
  box_.WriteFile("project/CMakeLists.txt", StandInProject(false));
  RunResult test = Script("test.sh");
  EXPECT_NE(test.status, 0) << test.out << test.err;
}

}  // namespace
}  // namespace hx::test
