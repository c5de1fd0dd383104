// Page reading: the title, the buttons per piece, NUL, CR and Ctrl+Z.
#include "page_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::title_tree {
namespace {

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
  std::string line = "<t.hpt>" + std::string(120, '-');                 // piece 1, 127 bytes
  line += "<one.hpt><two.hpt>" + std::string(109, '-');                 // piece 2
  line += std::string(20, '-') + "<three.hpt>" + std::string(15, '-');  // piece 3
  ASSERT_EQ(line.size(), 300u);
  PageFacts facts = ParsePage(line + "\n<four.hpt>\n<prog.exe>\nplain\n");
  EXPECT_EQ(facts.targets, (std::vector<std::string>{"t.hpt", "one.hpt", "three.hpt", "four.hpt"}));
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

TEST(PageFacts, FileReadsGiveWhatTheTextGives) {
  // A page is read once for its title and its pieces: long first lines, lines
  // across the reader's 64 KB blocks and a missing last line end included.
  hx::test::Sandbox sandbox;
  hx::test::SandboxProcessEnv in_sandbox(sandbox);
  const std::string long_line = std::string(70000, 'x') + "<far.hpt>";
  const std::string pages[] = {
      "Title\n<a.hpt>\n<b.hpt> and <c.hpt>\n",
      long_line + "\n<a.hpt>\n",
      std::string(65535, 'y') + "\n<cut.hpt>\n" + long_line,
      "no line end <a.hpt>",
  };
  for (const std::string& text : pages) {
    SCOPED_TRACE(text.substr(0, 40));
    std::string stored;
    for (char c : text) stored += c == '\n' ? std::string("\r\n") : std::string(1, c);
    sandbox.WriteFile("p.hpt", stored);
    const PageFacts read = ReadPageFacts("C:\\p.hpt");
    const PageFacts parsed = ParsePage(text);
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.title, parsed.title);
    EXPECT_EQ(read.targets, parsed.targets);
    EXPECT_FALSE(parsed.targets.empty());
  }
}

}  // namespace
}  // namespace hx::title_tree
