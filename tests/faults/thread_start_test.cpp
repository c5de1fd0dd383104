// A system that lets a program start fewer threads than it asks for: hxtree
// and hxfk go on with the threads that started, or alone, and write the page
// one thread writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

class ThreadStartFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\nhxtree=C:\\OUT\\TREE.HPT\r\n");
    box_.MakeDir("OUT");
    // A tree of many folders and files with hits, more than one thread's work.
    std::string reference;
    for (int d = 0; d < 12; ++d) {
      for (int f = 0; f < 40; ++f) {
        const std::string name = "W/D" + std::to_string(d) + "/F" + std::to_string(f) + ".TXT";
        std::string text = "title " + name + "\r\n";
        for (int k = 0; k <= f % 5; ++k) text += "a key line " + std::to_string(k) + "\r\n";
        box_.WriteFile(name, text);
        reference += "< C:\\" + name.substr(0, 1) + "\\D" + std::to_string(d) + "\\F" +
                     std::to_string(f) + ".TXT >\r\n";
      }
    }
    box_.WriteFile("W/hxtree.hpt", reference);
  }

  // Runs the program in C:\W on `threads` threads; with `starts` set, only
  // that many thread starts succeed.
  RunResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::string& threads, const char* starts) {
    std::vector<std::string> env = {"HXTREE_THREADS=" + threads, "HXFK_THREADS=" + threads};
    if (starts != nullptr) {
      env.push_back("LD_PRELOAD=" + TestBinDir() + "/libhx_thread_start_failure.so");
      env.push_back(std::string("HX_TEST_THREAD_STARTS=") + starts);
      // The sanitizers' runtime wants to be loaded first; the preload comes before it.
      const char* asan = std::getenv("ASAN_OPTIONS");
      env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                    ":verify_asan_link_order=0");
    }
    return RunProgram(Program(program), args, box_.Env(env), box_.Path("W"), "yyyy");
  }

  Sandbox box_;
};

TEST_F(ThreadStartFailure, ProgramsGoOnWithTheThreadsThatStart) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string page;  // what it writes
  };
  const Case cases[] = {
      {"hxtree", {"/s"}, "OUT/TREE.HPT"},
      {"hxfk", {"key", "/V"}, "W/hxfk.hpt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    RunResult alone = Run(c.program, c.args, "1", nullptr);
    ASSERT_EQ(alone.status, 0) << alone.err;
    const std::string one_thread_page = box_.ReadFile(c.page);
    ASSERT_GT(one_thread_page.size(), 10000u);
    for (const char* starts : {"0", "1", "2"}) {
      SCOPED_TRACE(std::string("thread starts allowed: ") + starts);
      box_.WriteFile(c.page, "");
      RunResult r = Run(c.program, c.args, "6", starts);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.err.find("thread start refused"), std::string::npos) << r.err;
      EXPECT_TRUE(box_.ReadFile(c.page) == one_thread_page);
    }
  }
}

}  // namespace
}  // namespace hx::test
