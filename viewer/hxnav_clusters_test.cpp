// hxnav on a pseudo-terminal with UTF-8 clusters (marks, emoji sequences,
// flags, jamo syllables, half-width sound marks) at the right edge: each is
// shown whole or left out whole, and what follows stays in its column.
#include <string>
#include <vector>

#include "viewer/hxnav_test_session.h"

namespace hx::test {
namespace {

class HxnavClusters : public HxnavTest {};

struct EdgeCase {
  const char* name;
  std::string line;
  std::string row;  // flag column first
};

TEST_F(HxnavClusters, ClustersAtTheLineEndAreShownOrLeftOutWhole) {
  const std::string a72(72, 'a'), a74(74, 'a'), a75(75, 'a'), a76(76, 'a');
  const std::string thumb = "\U0001F44D\U0001F3FD", flag = "\U0001F1EF\U0001F1F5";
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::vector<EdgeCase> cases = {
      {"mark on the last column", a76 + "e\u0301f", " " + a76 + "e\u0301"},
      {"four-column emoji that would pass the limit", a76 + thumb + "x", " " + a76},
      {"four-column emoji ending one past the limit", a74 + thumb + "x", " " + a74 + thumb},
      {"flag pair across the limit kept whole", a76 + flag + "x", " " + a76 + flag},
      {"six-column family ending one past the limit", a72 + family + "w", " " + a72 + family},
      {"emoji presentation counts two", a75 + "\u2764\uFE0Fy", " " + a75 + "\u2764\uFE0F"},
      {"jamo syllable, two columns", a76 + "\u1100\u1161\u11A8z", " " + a76 + "\u1100\u1161\u11A8"},
      {"half-width sound marks one column each", a75 + "ｶﾞｷﾞ", " " + a75 + "ｶﾞ"},
  };
  std::string page;
  for (const EdgeCase& c : cases) page += c.line + "\r\n";
  StartOnPage(page + "end\r\n");
  Expect("end");
  pty.WaitForCursor(0);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(pty.Row(static_cast<int>(i)), cases[i].row) << cases[i].name;
}

TEST_F(HxnavClusters, MarkOnAnAmbiguousCharacterIsDrawnOnIt) {
  // α takes the one column the terminal gives it, the mark drawn on it, and
  // b follows in column 3. The second line makes the page UTF-8: two-byte
  // sequences alone are not enough.
  StartOnPage("xα\u0301b\r\n日本\r\n");
  Expect("b");
  pty.WaitForCursor(0);
  EXPECT_EQ(pty.Cell(0, 2), "α\u0301");
  EXPECT_EQ(pty.Cell(0, 3), "b");
}

TEST_F(HxnavClusters, NarrowScreenEdgeLeavesAClusterOutWhole) {
  PtySession narrow(10, 40);
  box.WriteFile("DOC/A.HPT",
                std::string(36, 'a') + "\U0001F1EF\U0001F1F5\U0001F44D\U0001F3FD\r\nend\r\n");
  ASSERT_TRUE(StartIn(narrow, {"C:\\DOC\\A.HPT"}));
  ASSERT_TRUE(narrow.WaitForText("end")) << narrow.Screen();
  narrow.WaitForCursor(0);
  // Flag in columns 37-38; the four-column emoji would cross column 39.
  EXPECT_EQ(narrow.Row(0), " " + std::string(36, 'a') + "\U0001F1EF\U0001F1F5");
  narrow.Send("\x18");
  narrow.WaitExit();
}

}  // namespace
}  // namespace hx::test
