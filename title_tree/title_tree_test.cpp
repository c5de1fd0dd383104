// The pure pieces of hxtl: the button target rule, the tree entry writer,
// the cycle rule and the page reading rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"
#include "title_tree/follow_target.h"
#include "title_tree/name_chain.h"
#include "title_tree/page_facts.h"
#include "title_tree/tree_entry.h"

namespace hx::title_tree {
namespace {

using hx::test::Sjis;

TEST(FollowTarget, Cases) {
  struct Case {
    std::string piece;
    std::optional<std::string> target;
  };
  const std::vector<Case> cases = {
      {"<a.hpt>\n", "a.hpt"},
      {"see <sub\\b.hpt> here\n", "sub\\b.hpt"},
      {"<  *?!sub.hpt  remark>\n", "sub.hpt"},
      {"<*sub.hpt>", "sub.hpt"},
      {"<!?x.hpt>", "?x.hpt"},           // the marks are skipped only in their order
      {"<**x.hpt>", "*x.hpt"},           // and each at most once
      {"<prog.exe>", std::nullopt},
      {"<TOOL.COM x>", std::nullopt},
      {"<run.Bat>", std::nullopt},
      {"<a.exec>", std::nullopt},        // four bytes from the dot decide
      {"<a.ex>", "a.ex"},
      {"<dir.exe\\a.hpt>", std::nullopt}, // the first dot decides, even in a directory
      {"<notes>", std::nullopt},
      {"<my file.hpt>", std::nullopt},
      {"<   >", std::nullopt},
      {"<>", std::nullopt},
      {"<a.hpt", std::nullopt},
      {"a.hpt>", std::nullopt},
      {"> <a.hpt>", "a.hpt"},
      {"<a.hpt> <b.hpt>", "a.hpt"},
      {"<x<y.hpt>", "x<y.hpt"},          // a second "<" belongs to the target
      {"<a.hpt remark> <b.hpt>", "a.hpt"},
      {"<" + Sjis("日本.hpt") + ">", Sjis("日本.hpt")},
      {"no button\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    EXPECT_EQ(FindFollowTarget(c.piece), c.target);
  }
}

TEST(TreeEntry, Cases) {
  const std::string x74(74, 'x');
  struct Case {
    const char* what;
    int depth;
    std::string name, text, entry;
  };
  const std::vector<Case> cases = {
      {"title keeps its line end", 0, "A.HPT", "Title\n", "<A.HPT>Title\n"},
      {"title without line end", 1, "b.hpt", "Title", "  <b.hpt>Title\n"},
      {"only the first line end counts", 0, "a", "one\ntwo\n", "<a>one\n"},
      {"tab after three bytes gives five blanks", 0, "A", "\tT\n", "<A>     T\n"},
      {"tab at depth 1 counts from column 4", 1, "A", "\tT\n", "  <A> T\n"},
      {"78 columns then cut", 0, "A", std::string(80, 'y') + "\n",
       "<A>" + std::string(75, 'y') + "\n"},
      {"double-byte character at column 77 stays whole", 0, "A", x74 + Sjis("日本") + "\n",
       "<A>" + x74 + Sjis("日") + "\n"},
      {"double-byte character at column 76 ends at 78", 0, "A",
       std::string(73, 'x') + Sjis("日本") + "\n", "<A>" + std::string(73, 'x') + Sjis("日") + "\n"},
      {"half-width kana is one column", 0, "A", x74 + "\xb1\xb2\n", "<A>" + x74 + "\xb1\n"},
      {"broken lead byte is cut like any byte", 0, "A", std::string(73, 'x') + "\x81\x0a",
       "<A>" + std::string(73, 'x') + "\x81\n"},
      {"tab that reaches 78 ends the entry", 0, "A", std::string(70, 'x') + "\tzz\n",
       "<A>" + std::string(70, 'x') + "     \n"},
      {"depth 19 starts at column 76", 19, "a.hpt", "T\n", std::string(38, ' ') + "<a\n"},
      {"from depth 20 only the indentation and <", 20, "a.hpt", "T\n",
       std::string(40, ' ') + "<\n"},
      {"over steps text at depth 32", 32, "p.hpt", "----Over steps !!\n",
       std::string(64, ' ') + "<\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FormatTreeEntry(c.depth, c.name, c.text), c.entry);
  }
}

TEST(NameChain, RepeatCounterLetsOneRepeatThrough) {
  NameChain chain;
  chain.names[0] = "A";
  chain.names[1] = "B";
  // On B (depth 2): A is on the way once, so it is followed and counted.
  EXPECT_TRUE(chain.ShouldFollow("A", 2));
  EXPECT_EQ(chain.repeat_counter, 1);
  chain.names[2] = "A";
  // On the second A (depth 3): B is met with the counter above 0.
  EXPECT_FALSE(chain.ShouldFollow("B", 3));
  EXPECT_EQ(chain.repeat_counter, 0);
  // Case counts, and names not on the way pass untouched.
  EXPECT_TRUE(chain.ShouldFollow("a", 3));
  EXPECT_TRUE(chain.ShouldFollow("C", 3));
  EXPECT_EQ(chain.repeat_counter, 0);
}

TEST(NameChain, TwoEqualEntriesStopAtTheSecond) {
  NameChain chain;
  chain.names[0] = "A";
  chain.names[1] = "B";
  chain.names[2] = "A";
  // The first equal entry raises the counter, the second refuses and resets it.
  EXPECT_FALSE(chain.ShouldFollow("A", 3));
  EXPECT_EQ(chain.repeat_counter, 0);
  // The counter is shared: raised on one page, it refuses on another.
  EXPECT_TRUE(chain.ShouldFollow("B", 2));
  EXPECT_EQ(chain.repeat_counter, 1);
  EXPECT_FALSE(chain.ShouldFollow("A", 1));
  EXPECT_EQ(chain.repeat_counter, 0);
}

TEST(PageFacts, EmptyTextHasNoLine) {
  PageFacts facts = ParsePage("");
  EXPECT_TRUE(facts.opened);
  EXPECT_FALSE(facts.has_line);
  EXPECT_TRUE(ParsePage("\n").has_line);
}

TEST(PageFacts, TitleIsTheFirstLineUpTo1999Bytes) {
  EXPECT_EQ(ParsePage("Title\n<a.hpt>\n").title, "Title\n");
  EXPECT_EQ(ParsePage("Only").title, "Only");
  EXPECT_EQ(ParsePage(std::string(1998, 't') + "\nx").title, std::string(1998, 't') + "\n");
  EXPECT_EQ(ParsePage(std::string(1999, 't') + "\nx").title, std::string(1999, 't'));
  EXPECT_EQ(ParsePage(std::string("ab\0cd\n", 6)).title, "ab");
}

TEST(PageFacts, ButtonsAreFoundPerPieceOf127Bytes) {
  // The first line is scanned too; a 300-byte line is three pieces (127, 127, 46).
  std::string line = "<t.hpt>" + std::string(120, '-');               // piece 1, 127 bytes
  line += "<one.hpt><two.hpt>" + std::string(109, '-');               // piece 2
  line += std::string(20, '-') + "<three.hpt>" + std::string(15, '-'); // piece 3
  ASSERT_EQ(line.size(), 300u);
  PageFacts facts = ParsePage(line + "\n<four.hpt>\n<prog.exe>\nplain\n");
  EXPECT_EQ(facts.targets,
            (std::vector<std::string>{"t.hpt", "one.hpt", "three.hpt", "four.hpt"}));
}

TEST(PageFacts, ButtonCutByAPieceBoundaryIsLost) {
  std::string line = std::string(120, '-') + "<split.hpt>";  // "<" in piece 1, ">" in piece 2
  EXPECT_TRUE(ParsePage(line + "\n").targets.empty());
}

TEST(PageFacts, NulByteEndsThePieceText) {
  PageFacts facts = ParsePage(std::string("T\n\0<a.hpt>\nx<b.hpt>\n", 20));
  EXPECT_EQ(facts.targets, (std::vector<std::string>{"b.hpt"}));
}

TEST(PageFacts, ReadFromFileDropsEveryCrAndStopsAtCtrlZ) {
  hx::test::Sandbox sandbox;
  hx::test::SandboxProcessEnv in_sandbox(sandbox);
  sandbox.WriteFile("p.hpt", "Ti\rtle\r\n<a.h\rpt>\r\n\x1a<b.hpt>\r\n");
  PageFacts facts = ReadPageFacts("C:\\p.hpt");
  EXPECT_TRUE(facts.opened);
  EXPECT_EQ(facts.title, "Title\n");
  EXPECT_EQ(facts.targets, (std::vector<std::string>{"a.hpt"}));
  EXPECT_FALSE(ReadPageFacts("C:\\missing.hpt").opened);
}

}  // namespace
}  // namespace hx::title_tree
