// Tests of hxreset: the plan for each configuration path, and the real program
// on files.
#include "session_utils/history_reset.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace hx::session_utils {
namespace {

using Action = ResetPlan::Action;
using hx::test::Program;
using hx::test::RunProgram;
using hx::test::Sandbox;

// No sandbox is set up here: PlanReset works on the string alone, so none of these paths has to
// exist. The history path is the configuration path with its last character replaced by "@".
TEST(HxresetPlan, ConfigurationPaths) {
  // "C:\" is 3 bytes and the 124 letters bring it to 127, exactly kConfigPathMax. The last case
  // adds one letter, which makes 128 and crosses the limit.
  const std::string longest = "C:\\" + std::string(124, 'A');
  struct {
    const char* name;
    std::string value;
    Action action;
    std::string path;
  } cases[] = {
      {"configuration path", "C:\\HX\\HXNAV.INI", Action::kDelete, "C:\\HX\\HXNAV.IN@"},
      {"value already ending in @", "C:\\HX\\HXNAV.IN@", Action::kDelete, "C:\\HX\\HXNAV.IN@"},
      {"one character", "X", Action::kDelete, "@"},
      {"double-byte last character", hx::test::Sjis("C:\\設定"), Action::kDelete,
       hx::test::Sjis("C:\\設@")},
      {"empty", "", Action::kRefuse, ""},
      {"127 bytes", longest, Action::kDelete, longest.substr(0, 126) + "@"},
      {"128 bytes", longest + "B", Action::kRefuse, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlan plan = PlanReset(c.value);
    EXPECT_EQ(plan.action, c.action);
    // For a refusal the expected path is empty, so a refused plan names no file that could be
    // deleted.
    EXPECT_EQ(plan.path, c.path);
    // Checks both directions: a refusal must carry a message, and a delete must leave it empty.
    EXPECT_EQ(plan.message.empty(), c.action != Action::kRefuse);
  }
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own sandbox
// and no history left from another one.
class HxresetRun : public testing::Test {
 protected:
  hx::test::RunResult Run(const std::vector<std::string>& env_extra,
                          const std::vector<std::string>& args = {}) {
    return RunProgram(Program("hxreset"), args, box_.Env(env_extra), box_.root());
  }
  Sandbox box_;
};

TEST_F(HxresetRun, DeletesTheHistoryFileSilently) {
  struct {
    const char* name;
    std::vector<std::string> env;
    std::string history;  // relative to drive C's root
  } cases[] = {
      {"DOS path", {"HXNAV=C:\\HX\\HXNAV.INI"}, "HX/HXNAV.IN@"},
      {"host path, as the sandbox sets it", {}, "hxnav.in@"},
      {"value already ending in @", {"HXNAV=C:\\HX\\HXNAV.IN@"}, "HX/HXNAV.IN@"},
      // The name the viewer writes: 定 gives way with both its bytes.
      {"double-byte last character", {"HXNAV=C:\\設定"}, "設@"},
  };
  // Written once, outside the loop. Its name differs from the history's only in the last
  // character, so finding it unchanged after each run shows that the "@" name was the one deleted.
  box_.WriteFile("HX/HXNAV.INI", "width=40\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew on each pass because the run before has deleted its file; the first and third
    // cases use the same HX/HXNAV.IN@.
    box_.WriteFile(c.history, "C:\\DOC\\A.HPT 0 5\r\n");
    // Words on the command line change nothing.
    auto result = Run(c.env, {"C:\\HX\\HXNAV.INI", "/x", "more"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(box_.Exists(c.history));
    EXPECT_EQ(box_.ReadFile("HX/HXNAV.INI"), "width=40\r\n");
  }
}

TEST_F(HxresetRun, MissingFileIsReportedByItsPath) {
  // Only the configuration file exists. The history path is formed from its name, and the failed
  // deletion is what gets reported.
  box_.WriteFile("HX/HXNAV.INI", "");
  auto result = Run({"HXNAV=C:\\HX\\HXNAV.INI"});
  // The whole output is compared, so the message ends right after the path, with no line break,
  // and gives the path in its DOS form.
  EXPECT_EQ(result.out, "-----Not found or my be error occured while removing C:\\HX\\HXNAV.IN@");
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(box_.Exists("HX/HXNAV.INI"));
}

// Without HXNAV (or with it empty) the history is the one beside the default
// configuration file, whatever folder hxreset runs in.
TEST_F(HxresetRun, WithoutHxnavDeletesTheDefaultHistory) {
  struct {
    const char* name;
    const char* hxnav;                      // "HXNAV" unsets it
    bool xdg_config_home;                   // XDG_CONFIG_HOME set to ~/xdg
    std::vector<std::string> config_files;  // relative to the home folder
    std::string history;
  } cases[] = {
      {"no configuration file", "HXNAV", false, {}, "hxnav.in@"},
      {"empty HXNAV", "HXNAV=", false, {}, "hxnav.in@"},
      {"configuration in the home folder", "HXNAV", false, {"hxnav.ini"}, "hxnav.in@"},
      {"configuration under ~/.config",
       "HXNAV",
       false,
       {".config/hx/hxnav.ini"},
       ".config/hx/hxnav.in@"},
      {"the home folder's file comes first",
       "HXNAV",
       false,
       {"hxnav.ini", ".config/hx/hxnav.ini"},
       "hxnav.in@"},
      {"XDG_CONFIG_HOME",
       "HXNAV",
       true,
       {"xdg/hx/hxnav.ini", ".config/hx/hxnav.ini"},
       "xdg/hx/hxnav.in@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sandbox for each case, since a configuration file left behind would change which
    // default is found: hxnav.ini from the third case would win over .config/hx/hxnav.ini in the
    // fourth.
    Sandbox box;
    for (const std::string& file : c.config_files) box.WriteFile(file, "width=40\r\n");
    box.WriteFile(c.history, "C:\\A.HPT 0 0\r\n");
    // A decoy in the folder the program runs in. It must survive, which shows that the default
    // history is not looked up relative to the current folder.
    box.WriteFile("elsewhere/hxnav.in@", "C:\\B.HPT 0 0\r\n");
    std::vector<std::string> env = {c.hxnav};
    // As with HXNAV, the bare name unsets the variable, so a case without it cannot pick up a
    // value from elsewhere.
    env.push_back(c.xdg_config_home ? "XDG_CONFIG_HOME=" + box.Path("xdg") : "XDG_CONFIG_HOME");
    auto result = RunProgram(Program("hxreset"), {}, box.Env(env), box.Path("elsewhere"));
    // Only the expected history was written, apart from the decoy. Had another configuration
    // folder been chosen, there would be nothing to delete there, and the status would be 1 with a
    // message, shown here on failure.
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(box.Exists(c.history));
    EXPECT_TRUE(box.Exists("elsewhere/hxnav.in@"));
    for (const std::string& file : c.config_files) EXPECT_TRUE(box.Exists(file)) << file;
  }
}

TEST_F(HxresetRun, WithoutHxnavAMissingDefaultHistoryIsReported) {
  // With no configuration file at all the default is still hxnav.ini at the root of drive C, hence
  // C:\hxnav.in@ in the message.
  auto result = Run({"HXNAV"});
  EXPECT_EQ(result.out, "-----Not found or my be error occured while removing C:\\hxnav.in@");
  EXPECT_EQ(result.status, 1);
}

TEST_F(HxresetRun, OverlongValueIsRefused) {
  const std::string name(125, 'N');  // "C:\" and the name: 128 bytes
  // This is the file that would be deleted if the 128-byte value were accepted: the last N gives
  // way to "@", leaving 124 letters before it. Its content must still be there after the run.
  box_.WriteFile(name.substr(0, 124) + "@", "kept");
  auto result = Run({"HXNAV=C:\\" + name});
  EXPECT_NE(result.status, 0);
  // The refusal has to tell the user the limit, kConfigPathMax.
  EXPECT_NE(result.out.find("127"), std::string::npos) << result.out;
  EXPECT_EQ(box_.ReadFile(name.substr(0, 124) + "@"), "kept");
}

}  // namespace
}  // namespace hx::session_utils
