// One configuration for every program: without HXNAV each program reads the
// file in the home folder, whatever drive and folder it runs in, and the
// session history lies beside that file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// The home folder is drive C, the notes lie on drive D: the current drive's
// root is not the home folder.
class OneConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.MakeDir("home");
    box_.WriteFile("data/notes/a.hpt", "Page A\r\n<b.hpt>\r\n");
    box_.WriteFile("data/notes/b.hpt", "Page B\r\n");
    box_.WriteFile("data/notes/memo.txt", "a keyword in a note\r\n");
  }
  std::vector<std::string> Env(std::vector<std::string> extra = {}) const {
    extra.insert(extra.begin(), {"HXNAV", "HOME=" + box_.Path("home"),
                                 "HXDRIVES=C=" + box_.Path("home") + ";D=" + box_.Path("data")});
    return box_.Env(extra);
  }
  std::unique_ptr<PtySession> Start(const std::string& program,
                                    const std::vector<std::string>& args,
                                    const std::vector<std::string>& extra = {}) {
    auto pty = std::make_unique<PtySession>();
    EXPECT_TRUE(pty->Start(Program(program), args, Env(extra), box_.Path("data/notes")));
    return pty;
  }

  Sandbox box_;
};

TEST_F(OneConfiguration, ViewerHistoryFollowsTheConfigurationAndHxresetDeletesIt) {
  struct {
    const char* name;
    const char* config;   // relative to the sandbox
    const char* history;  // where the viewer writes it
    std::vector<std::string> env;
  } cases[] = {
      {"home folder", "home/hxnav.ini", "home/hxnav.in@", {}},
      {"~/.config/hx", "home/.config/hx/hxnav.ini", "home/.config/hx/hxnav.in@", {}},
      {"XDG_CONFIG_HOME",
       "home/xdg/hx/hxnav.ini",
       "home/xdg/hx/hxnav.in@",
       {"XDG_CONFIG_HOME=" + box_.Path("home/xdg")}},
      {"no configuration file", nullptr, "home/hxnav.in@", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.config != nullptr) box_.WriteFile(c.config, "button=<>\r\n");
    auto pty = Start("hxnav", {"a.hpt"}, c.env);
    ASSERT_TRUE(pty->WaitForText("Page A")) << pty->Screen();
    pty->Send(keys::kDown);
    ASSERT_TRUE(pty->WaitForCursor(1)) << pty->Screen();
    pty->Send(keys::kEnter);
    ASSERT_TRUE(pty->WaitForText("Page B")) << pty->Screen();
    EXPECT_TRUE(box_.Exists(c.history));
    EXPECT_EQ(box_.ReadFile(c.history), "D:\\notes\\a.hpt 0 1\r\n");
    EXPECT_FALSE(box_.Exists("data/hxnav.in@")) << "no history in the current drive's root";
    pty->Send(keys::kEsc);
    EXPECT_TRUE(pty->WaitExit());

    RunResult reset = RunProgram(Program("hxreset"), {}, Env(c.env), box_.Path("data/notes"));
    EXPECT_EQ(reset.status, 0) << reset.out;
    EXPECT_FALSE(box_.Exists(c.history));
    if (c.config != nullptr) std::filesystem::remove(box_.Path(c.config));
  }
}

// The keys of hxfk and hxtree come from the home folder's file as well.
TEST_F(OneConfiguration, HxfkAndHxtreeReadTheHomeFoldersFile) {
  box_.WriteFile("home/hxnav.ini",
                 "hxnav=noviewer\r\nhxtree=D:\\pages\\tree.hpt\r\nhxfk.hpt=hits.hpt\r\n");
  box_.MakeDir("data/pages");

  RunResult tree = RunProgram(Program("hxtree"), {}, Env(), box_.Path("data/notes"));
  EXPECT_TRUE(box_.Exists("data/pages/tree.hpt")) << tree.out << tree.err;
  EXPECT_NE(box_.ReadFile("data/pages/tree.hpt").find("memo.txt"), std::string::npos);

  auto hxfk = Start("hxfk", {"keyword", "/F*.txt"});
  ASSERT_TRUE(hxfk->WaitForText("Yes or No ?:")) << hxfk->Screen();
  hxfk->Send("y");
  ASSERT_TRUE(hxfk->WaitForText("Can't execute")) << hxfk->Screen();
  hxfk->Send(" ");
  EXPECT_TRUE(hxfk->WaitExit());
  ASSERT_TRUE(box_.Exists("data/notes/hits.hpt")) << hxfk->Screen();
  EXPECT_NE(box_.ReadFile("data/notes/hits.hpt").find("memo.txt"), std::string::npos);
}

}  // namespace
}  // namespace hx::test
