// Ctrl+C typed at a question means stop: every program that asks ends its
// run there with status 130, writes nothing, starts nothing and gives the
// terminal back as it found it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

constexpr std::string_view kCtrlC = "\x03";

// Every file under the sandbox with its bytes: what "nothing written" compares.
std::map<std::string, std::string> Snapshot(const Sandbox& box) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(box.root())) {
    const std::string relative = std::filesystem::relative(entry.path(), box.root()).string();
    files[relative] = entry.is_regular_file() ? box.ReadFile(relative) : "(folder)";
  }
  return files;
}

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

struct Step {
  std::string wait_for;  // shown on the screen before the keys go
  std::string keys;
};

struct QuestionCase {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> files;  // path, bytes
  std::vector<Step> steps;            // the last one reaches the question; Ctrl+C follows
  std::vector<std::string> env = {};  // more for the program's environment
};

// A program on the PATH that leaves a mark if anything starts it: the
// viewer's editor, the viewer that hxfk hands over to, any program a link
// names.
void InstallMarker(const Sandbox& box, const std::string& name) {
  box.WriteFile("bin/" + name, "#!/bin/sh\necho started > '" + box.Path("STARTED") + "'\n");
  chmod(box.Path("bin/" + name).c_str(), 0755);
}

const std::string kHxplusIni = "hxplus=\\memo\\memo.hpt\r\n";

TEST(CtrlCAtAQuestion, EndsTheRunWith130AndWritesNothing) {
  const QuestionCase cases[] = {
      {"hxcut's confirmation",
       "hxcut",
       {"T.TXT", "/W4"},
       {{"T.TXT", "some words to cut\r\n"}, {"_hxcut_.bak", "an older backup\r\n"}},
       {{"Yes or No ?:", ""}}},
      {"hxfk's confirmation",
       "hxfk",
       {"memo"},
       {{"hxnav.ini", "hxnav=marker\r\nhxfk=HXTREE.HPT\r\n"},
        {"HXTREE.HPT", "<a.txt>\r\n"},
        {"a.txt", "a memo line\r\n"},
        {"hxfk.hpt", "the page of an earlier search\r\n"}},
       {{"Yes or No ?:", ""}}},
      {"hxtl's start question",
       "hxtl",
       {},
       {{"hxnav.ini", "hxnav=marker\r\n"},
        {"START.HPT", "Start\r\n<next.hpt>\r\n"},
        {"next.hpt", "Next\r\n"}},
       {{"中止=その他のキー", ""}}},
      {"hxtl's overwrite question",
       "hxtl",
       {"START.HPT", "OUT.HPT"},
       {{"START.HPT", "Start\r\n<next.hpt>\r\n"},
        {"next.hpt", "Next\r\n"},
        {"OUT.HPT", "an older tree\r\n"}},
       {{"オーバーライトするなら=(CR)", ""}}},
      {"hxplus's choice for the source",
       "hxplus",
       {"NOTE.TXT"},
       {{"hxnav.ini", kHxplusIni}, {"memo/memo.hpt", ".Memo\r\n"}, {"NOTE.TXT", "a note\r\n"}},
       {{"指定を番号で:", ""}}},
      {"hxplus's keyword line",
       "hxplus",
       {"NOTE.TXT"},
       {{"hxnav.ini", kHxplusIni}, {"memo/memo.hpt", ".Memo\r\n"}, {"NOTE.TXT", "a note\r\n"}},
       {{"指定を番号で:", "0"}, {"キーワード？:", "half typed"}}},
      {"hxmove's confirmation",
       "hxmove",
       {"tags.hpt", "OUT"},
       {{"tags.hpt", "<a.txt>\r\n"}, {"a.txt", "A\r\n"}, {"OUT/keep", "kept\r\n"}},
       {{"Yes or No:", ""}}},
      {"hxnav's offer to create a page",
       "hxnav",
       {"nothere.hpt"},
       {{"hxnav.ini", "editor=marker\r\n"}},
       {{"Create?  Yes or No:", ""}}},
      {"hxnav's offer to create a page, holding the session",
       "hxnav",
       {"nothere.hpt"},
       {{"hxnav.ini", "editor=marker\r\n"}},
       {{"Create?  Yes or No:", ""}},
       {"HXSESSION"}},
      {"hxnav's question before a command",
       "hxnav",
       {"A.HPT"},
       {{"A.HPT", "Page A\r\n<a.txt>\r\n"}, {"a.txt", "A\r\n"}},
       {{"Page A", "\x1b[B"}, {"", "d"}, {"?>", "marker %\r"}, {"Execute? Yes or No:", ""}}},
      {"hxnav's question at a search hit",
       "hxnav",
       {"A.HPT"},
       {{"A.HPT", "Page A\r\n<marker>\r\n"}},
       {{"Page A", "s"}, {"->", "marker\r"}, {"N=next search ?:", ""}}},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    InstallMarker(box, "marker");
    for (const auto& [path, bytes] : c.files) box.WriteFile(path, bytes);
    const auto before = Snapshot(box);
    // The shell around the program tells its status and whether the
    // terminal's modes are as they were before it ran. A Ctrl+C typed before
    // the program reads keys comes as a signal to the shell too, which
    // outlives it through its trap.
    std::string command = Quoted(Program(c.program));
    for (const std::string& arg : c.args) command += " " + Quoted(arg);
    const std::string script = "trap : INT; a=$(stty -g); " + command +
                               "; s=$?; b=$(stty -g); [ \"$a\" = \"$b\" ] && echo MODES-SAME; "
                               "echo STATUS=$s; sleep 30";
    PtySession pty;
    const char* path = getenv("PATH");
    std::vector<std::string> env = c.env;
    env.push_back("PATH=" + box.Path("bin") + ":" + BinDir() + ":" +
                  (path ? path : "/usr/bin:/bin"));
    ASSERT_TRUE(pty.Start("/bin/sh", {"-c", script}, box.Env(env), box.root()));
    for (const Step& step : c.steps) {
      if (!step.wait_for.empty()) {
        ASSERT_TRUE(pty.WaitForText(step.wait_for)) << pty.Screen();
      }
      pty.Send(step.keys);
    }
    pty.Send(kCtrlC);
    ASSERT_TRUE(pty.WaitForText("STATUS=", 10000)) << pty.Screen();
    const std::string screen = pty.Screen();
    EXPECT_NE(screen.find("STATUS=130"), std::string::npos) << screen;
    EXPECT_NE(screen.find("MODES-SAME"), std::string::npos) << screen;
    EXPECT_TRUE(pty.CursorVisible());
    EXPECT_FALSE(pty.AlternateScreen());
    EXPECT_EQ(Snapshot(box), before);
  }
}

}  // namespace
}  // namespace hx::test
