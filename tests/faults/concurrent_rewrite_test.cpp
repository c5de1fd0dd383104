// Rewrites started at once in one folder: hxcut runs and push-out viewers
// share the work and backup names there, and no file may be lost or take
// another file's text; a run that cannot have the folder says so and
// touches nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 8;

// The hxcut runs of `files` (names in the sandbox's root), all started at
// the same moment; each answers "y" and a key for a message.
std::vector<RunResult> HxcutAtOnce(const Sandbox& box, const std::vector<std::string>& files) {
  std::vector<RunResult> results(files.size());
  std::latch start(static_cast<std::ptrdiff_t>(files.size()));
  std::vector<std::thread> runs;
  for (size_t i = 0; i < files.size(); ++i) {
    runs.emplace_back([&, i] {
      start.arrive_and_wait();
      results[i] = RunProgram(Program("hxcut"), {files[i], "/W5"}, box.Env(), box.root(), "yx");
    });
  }
  for (std::thread& run : runs) run.join();
  return results;
}

bool SaidDone(const RunResult& r) { return r.out.find("Done!") != std::string::npos; }

TEST(ConcurrentHxcut, FourFilesInOneFolderKeepTheirOwnText) {
  const std::vector<std::string> files = {"A.TXT", "B.TXT", "C.TXT", "D.TXT"};
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Sandbox box;
    for (const std::string& f : files) box.WriteFile(f, std::string(10, f[0]));
    const std::vector<RunResult> results = HxcutAtOnce(box, files);
    int done = 0;
    for (size_t i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(files[i]);
      const std::string before(10, files[i][0]);
      ASSERT_TRUE(box.Exists(files[i]));
      if (SaidDone(results[i])) {
        ++done;
        EXPECT_EQ(box.ReadFile(files[i]), before.substr(0, 5) + "\r\n" + before.substr(5));
      } else {
        // Refused with a message, before touching anything.
        EXPECT_NE(results[i].out.find("Hit any key!"), std::string::npos) << results[i].out;
        EXPECT_EQ(box.ReadFile(files[i]), before);
      }
      EXPECT_EQ(results[i].status, SaidDone(results[i]) ? 0 : 1);  // a refusal is a failure
    }
    ASSERT_GE(done, 1);
    // The backup is the old text of one of the files that were reformatted.
    const std::string backup = box.ReadFile("_hxcut_.bak");
    ASSERT_EQ(backup.size(), 10u) << backup;
    bool of_a_done_run = false;
    for (size_t i = 0; i < files.size(); ++i)
      of_a_done_run |= SaidDone(results[i]) && backup == std::string(10, files[i][0]);
    EXPECT_TRUE(of_a_done_run) << backup;
    EXPECT_FALSE(box.Exists("_hxcut_.tmp"));
  }
}

TEST(ConcurrentHxcut, TwelveRunsOnOneFileLeaveTheFileAndItsBackup) {
  const std::string before = "abcdefghij";
  const std::string after = "abcde\r\nfghij";  // and so again when run on itself
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Sandbox box;
    box.WriteFile("ONE.TXT", before);
    const std::vector<RunResult> results =
        HxcutAtOnce(box, std::vector<std::string>(12, "ONE.TXT"));
    int done = 0;
    for (const RunResult& r : results) done += SaidDone(r) ? 1 : 0;
    ASSERT_GE(done, 1);
    ASSERT_TRUE(box.Exists("ONE.TXT"));
    EXPECT_EQ(box.ReadFile("ONE.TXT"), after);
    ASSERT_TRUE(box.Exists("_hxcut_.bak"));
    const std::string backup = box.ReadFile("_hxcut_.bak");
    EXPECT_TRUE(backup == before || backup == after) << backup;
    if (done == 1) {
      EXPECT_EQ(backup, before);
    }
    EXPECT_FALSE(box.Exists("_hxcut_.tmp"));
  }
}

// Push-out pages, each with a button on line 1 to a program that cannot
// start: Enter moves that line to the end.
std::string PushOutPage(char tag) {
  return std::string("#* ") + tag + "\r\n<nosuch.exe " + tag + ">\r\n" + tag + " plain\r\n";
}
std::string PushedOut(char tag) {
  return std::string("#* ") + tag + "\r\n" + tag + " plain\r\n<nosuch.exe " + tag + ">\r\n";
}

TEST(ConcurrentPushOut, ViewersInOneFolderKeepEachPagesOwnText) {
  const std::string tags = "ABCD";
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Sandbox box;
    std::vector<std::unique_ptr<PtySession>> viewers;
    for (char tag : tags) {
      const std::string name = std::string(1, tag) + ".HPT";
      box.WriteFile(name, PushOutPage(tag));
      viewers.push_back(std::make_unique<PtySession>());
      ASSERT_TRUE(viewers.back()->Start(Program("hxnav"), {"C:\\" + name}, box.Env(), box.root()));
      ASSERT_TRUE(viewers.back()->WaitForText("<nosuch.exe")) << viewers.back()->Screen();
      viewers.back()->Send("\x1b[A\x1b[A");
    }
    // Every viewer gets its Enter before any has had time to finish.
    for (auto& viewer : viewers) viewer->Send("\r");
    std::vector<bool> reordered;
    for (auto& viewer : viewers) {
      // A viewer that could not have the folder says so and waits for a key
      // before the failed start is reported.
      ASSERT_TRUE(viewer->WaitUntil([&] {
        return viewer->Screen().find("Can't execute") != std::string::npos ||
               viewer->Screen().find("not reordered") != std::string::npos;
      })) << viewer->Screen();
      const bool refused = viewer->Screen().find("not reordered") != std::string::npos;
      reordered.push_back(!refused);
      if (refused) {
        viewer->Send("x");
        ASSERT_TRUE(viewer->WaitForText("Can't execute")) << viewer->Screen();
      }
      viewer->Send("x\x1b");
      EXPECT_TRUE(viewer->WaitExit(5000)) << viewer->Screen();
    }
    for (size_t i = 0; i < tags.size(); ++i) {
      const std::string name = std::string(1, tags[i]) + ".HPT";
      SCOPED_TRACE(name);
      ASSERT_TRUE(box.Exists(name));
      EXPECT_EQ(box.ReadFile(name), reordered[i] ? PushedOut(tags[i]) : PushOutPage(tags[i]));
    }
    EXPECT_FALSE(box.Exists("_hxnav_.tmp"));
  }
}

}  // namespace
}  // namespace hx::test
