// A move deletes a source only when that source's own content is at the
// destination once the run is over: several files onto one file, or two files
// of one name into one folder, never lose the earlier ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

struct Source {
  std::string path;  // in the sandbox
  std::string content;
  std::string landing;  // where its copy goes
};

// Runs "hxmove tags.hpt DESTINATION /go" in the root and answers yes.
std::string MoveAll(const Sandbox& box, const std::string& destination, int* status) {
  PtySession pty;
  if (!pty.Start(Program("hxmove"), {"tags.hpt", destination, "/go"}, box.Env(), box.root()))
    return "not started";
  if (!pty.WaitForText("Yes or No:")) return pty.Screen();
  pty.Send("y");
  if (!pty.WaitExit(10000, status)) return "still running: " + pty.Screen();
  return pty.Screen();
}

TEST(Move, NoSourceIsLostWhereCopiesLandOnOneFile) {
  struct Case {
    const char* what;
    std::string tags;
    std::string destination;
    std::vector<Source> sources;
    std::vector<std::string> kept;  // sources whose copies were replaced
  };
  const Case cases[] = {
      {"three files onto one new file",
       "<a.txt>\r\n<b.txt>\r\n<c.txt>\r\n",
       "C:\\backp",
       {{"a.txt", "AAA\r\n", "backp"},
        {"b.txt", "BBB\r\n", "backp"},
        {"c.txt", "CCC\r\n", "backp"}},
       {"a.txt", "b.txt"}},
      {"a wildcard onto one new file",
       "<*.txt>\r\n",
       "C:\\backp",
       {{"a.txt", "AAA\r\n", "backp"}, {"b.txt", "BBB\r\n", "backp"}},
       {"a.txt", "b.txt"}},
      {"two files of one name into a folder",
       "<X\\n.txt>\r\n<Y\\n.txt>\r\n",
       "C:\\OUT",
       {{"X/n.txt", "FROM X\r\n", "OUT/n.txt"}, {"Y/n.txt", "FROM Y\r\n", "OUT/n.txt"}},
       {"X\\n.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    box.MakeDir("OUT");
    box.WriteFile("tags.hpt", c.tags);
    for (const Source& s : c.sources) box.WriteFile(s.path, s.content);
    int status = -1;
    std::string screen = MoveAll(box, c.destination, &status);
    for (const Source& s : c.sources) {
      SCOPED_TRACE(s.path);
      bool at_source = box.Exists(s.path) && box.ReadFile(s.path) == s.content;
      bool at_landing = box.Exists(s.landing) && box.ReadFile(s.landing) == s.content;
      EXPECT_TRUE(at_source || at_landing) << screen;
      EXPECT_FALSE(at_source && at_landing) << screen;  // a move that worked removes the source
    }
    for (const std::string& kept : c.kept) {
      EXPECT_NE(screen.find(kept + " is not deleted"), std::string::npos) << screen;
    }
  }
}

}  // namespace
}  // namespace hx::test
