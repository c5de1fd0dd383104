// A session history that cannot be cut (the user's own file, read-only):
// the session still ends, with one message, instead of showing the same
// page for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/faults/fault_support.h"
#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ReadOnlyHistory, EscAndCtrlXEndTheSessionWithOneMessage) {
  const struct {
    const char* name;
    std::string key;
  } cases[] = {{"ESC", "\x1b"}, {"Ctrl+X", "\x18"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("start.hpt", "Start page\r\n");
    box.WriteFile("A.HPT", "Page A\r\n");
    const std::string record = "C:\\A.HPT 0 0\r\n";
    box.WriteFile("hxnav.in@", record);
    for (fs::path p = box.root(); p != p.root_path(); p = p.parent_path()) {
      if (p == fs::temp_directory_path() || p == "/tmp") break;
      fs::permissions(p, fs::perms::all, fs::perm_options::add);
    }
    // The user's own file, which the user may not write.
    ASSERT_EQ(chown(box.Path("hxnav.in@").c_str(), kNobody, kNobody), 0);
    chmod(box.Path("hxnav.in@").c_str(), 0444);
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(kSetpriv, AsNobody(Program("hxnav"), {}), box.Env({"HXSESSION"}), box.root()));
    ASSERT_TRUE(pty.WaitForText("Start page")) << pty.Screen();
    pty.Send(c.key);
    int status = -1;
    EXPECT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Occurrences(pty.Output(), "Can't write history."), 1u) << pty.Screen();
    EXPECT_NE(pty.Screen().find("Can't write history."), std::string::npos) << pty.Screen();
    EXPECT_EQ(box.ReadFile("hxnav.in@"), record);
  }
}

}  // namespace
}  // namespace hx::test
