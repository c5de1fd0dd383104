// The "&#xHHHH;" escape stands for a character in names and words only: text
// (titles, hit lines, index titles, a file typed out) keeps its bytes, and a
// listed name is decoded once, where it becomes a host path, so that it opens
// as that very file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// A Shift-JIS title holding what looks like the escape of 한.
const std::string kTitle = Sjis("文字参照 ") + "&#xD55C;" + Sjis(" の例");

TEST(TextKeepsItsEscapes, HxtlTitles) {
  struct Case {
    const char* name;
    std::string link;  // the start page's button to the second page
    std::string second_file;
    std::string tree;  // after the header
  };
  const Case cases[] = {
      {"Shift-JIS pages give a Shift-JIS tree", "B.HPT", "B.HPT",
       "<START.HPT>" + kTitle + "\r\n  <B.HPT>" + Sjis("後の頁") + "\r\n"},
      {"a page named 한 makes it UTF-8, the titles converted", "&#xD55C;.HPT", "한.HPT",
       "<START.HPT>文字参照 &#xD55C; の例\r\n  <한.HPT>後の頁\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("START.HPT", kTitle + "\r\n<" + c.link + ">\r\n");
    box.WriteFile(c.second_file, Sjis("後の頁") + "\r\n");
    // No viewer to hand over to: the tree page is written all the same.
    RunProgram(Program("hxtl"), {"START.HPT", "T.HPT"}, box.Env({"PATH=/nonexistent"}), box.root());
    EXPECT_EQ(box.ReadFile("T.HPT"), ".---------- HXtl output \r\n\r\n" + c.tree);
  }
}

TEST(TextKeepsItsEscapes, HxfkHitLines) {
  struct Case {
    const char* name;
    std::string file;
    std::string page;
  };
  const std::string line = Sjis("参照 ") + "&#xD55C;";
  const Case cases[] = {
      {"Shift-JIS file", "notes.txt", "D55C\r\n<C:\\DOC\\notes.txt -\\1> " + line + "\r\n"},
      // The name makes the page UTF-8; the line is converted, its escape kept.
      {"file named 한", "한.txt", "D55C\r\n<C:\\DOC\\한.txt -\\1> 参照 &#xD55C;\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n");
    box.WriteFile("DOC/" + c.file, "first\r\n" + line + "\r\n");
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxfk"), {"D55C", "/F*.txt", "/V"}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText("Yes or No ?:")) << pty.Screen();
    pty.Send("y");
    ASSERT_TRUE(pty.WaitForText("Can't execute [noviewer.exe].")) << pty.Screen();
    pty.Send(" ");
    ASSERT_TRUE(pty.WaitExit());
    EXPECT_EQ(box.ReadFile("DOC/hxfk.hpt"), c.page);
  }
}

TEST(TextKeepsItsEscapes, HxplusIndexTitles) {
  struct Case {
    const char* name;
    std::string index_before;
    std::string title_written;
  };
  const Case cases[] = {
      {"Shift-JIS index", Sjis(".メモ\r\n"), kTitle},
      {"ASCII index stays Shift-JIS", ".Memo\r\n", kTitle},
      {"UTF-8 index: converted, the escape kept", ".メモ\r\n", "文字参照 &#xD55C; の例"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
    box.WriteFile("memo/memo.hpt", c.index_before);
    box.WriteFile("DOC/note.txt", "." + kTitle + "\r\nbody\r\n");
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxplus"), {"note.txt", "/S4"}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText("指定を番号で:")) << pty.Screen();
    pty.Send("1");  // keep the source
    ASSERT_TRUE(pty.WaitForText("キーワード？:")) << pty.Screen();
    // The preset is shown as the file holds it.
    EXPECT_TRUE(pty.WaitForText("設定済み=:.文字参照 &#xD55C; の例")) << pty.Screen();
    pty.Send("\r");
    ASSERT_TRUE(pty.WaitExit(5000)) << pty.Screen();
    std::string copy;
    for (const auto& e : std::filesystem::directory_iterator(box.Path("memo")))
      if (e.path().extension() == ".txt") copy = e.path().filename().string();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(box.ReadFile("memo/memo.hpt"),
              c.index_before + "." + c.title_written + "-<" + copy + ">\r\n");
  }
}

TEST(TextKeepsItsEscapes, HxcmdTypeShowsTheFileAsItIs) {
  Sandbox box;
  box.WriteFile("a.txt", "x &#xD55C; y\r\n");
  RunResult r = RunProgram(Program("hxcmd"), {"/c", "type a.txt"}, box.Env(), box.root());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("x &#xD55C; y"), std::string::npos) << r.out;
}

// A file literally named "&#xD55C;.txt" beside its twin 한.txt, whose DOS
// form is that very text.
constexpr char kLiteral[] = "&#xD55C;.txt";
constexpr char kTwin[] = "한.txt";
// The first lines are what hxfk shows of a hit; the second ones only the
// file opened shows.
constexpr char kLiteralText[] = "FILE of the literal name\r\nLITERAL BODY\r\n";
constexpr char kTwinText[] = "FILE of the twin\r\nTWIN BODY\r\n";

void WriteTwins(const Sandbox& box, const std::string& folder) {
  box.WriteFile(folder + "/" + kLiteral, kLiteralText);
  box.WriteFile(folder + "/" + kTwin, kTwinText);
}

// The index of the first line of `page` that holds `text`, or -1.
int LineHolding(const std::string& page, const std::string& text) {
  int index = 0;
  for (size_t start = 0; start < page.size(); ++index) {
    size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    if (page.substr(start, end - start).find(text) != std::string::npos) return index;
    start = end + 1;
  }
  return -1;
}

class EscapedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(Program("hxnav"))) GTEST_SKIP() << "hxnav is not built";
  }
};

TEST_F(EscapedNames, AListedNameOpensAsThatFile) {
  struct Case {
    const char* how;
    std::string program;
    std::vector<std::string> args;
    std::string page;    // the page the program writes
    bool utf8;           // whether that page turns UTF-8 (the twin listed)
    std::string config;  // a binding runs the file through the interpreter
  };
  const Case cases[] = {
      {"hxtree, UTF-8 page", "hxtree", {}, "hxtree.hpt", true, ""},
      {"hxtree, Shift-JIS page", "hxtree", {"&#x0026;*.txt"}, "hxtree.hpt", false, ""},
      {"hxtree, bound to type", "hxtree", {}, "hxtree.hpt", true, ".txt=type\r\n"},
      {"hxfk, UTF-8 page", "hxfk", {"FILE", "/F*.txt", "/V"}, "hxfk.hpt", true, ""},
      {"hxfk, Shift-JIS page", "hxfk", {"FILE", "/F&#x0026;*.txt", "/V"}, "hxfk.hpt", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Sandbox box;
    box.WriteFile("hxnav.ini", c.config);
    WriteTwins(box, "WORK");
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program(c.program), c.args, box.Env(), box.Path("WORK")));
    if (c.program == "hxfk") {
      ASSERT_TRUE(pty.WaitForText("Yes or No ?:")) << pty.Screen();
      pty.Send("y");
    }
    ASSERT_TRUE(pty.WaitForText("&#x0026;#xD55C;.txt")) << pty.Screen();
    const std::string page = box.ReadFile("WORK/" + c.page);
    EXPECT_EQ(page.find("한") != std::string::npos, c.utf8) << page;
    const int line = LineHolding(page, "&#x0026;#xD55C;.txt");
    ASSERT_GE(line, 0) << page;
    OpenLine(pty, line);
    EXPECT_TRUE(pty.WaitForText("LITERAL BODY")) << pty.Screen();
    EXPECT_EQ(pty.Screen().find("TWIN BODY"), std::string::npos) << pty.Screen();
  }
}

TEST_F(EscapedNames, EveryEscapeWrittenInAHostNameStaysText) {
  struct Case {
    std::string literal, twin, listed;
  };
  // Each host name is the text of an escape; its twin is what that escape
  // stands for.
  const Case cases[] = {
      {"&#x0026;.txt", "&.txt", "&#x0026;#x0026;.txt"},
      {"&#x00A5;.txt", "\u00A5.txt", "&#x0026;#x00A5;.txt"},
      {"&#xDCFF;.txt", "\xFF.txt", "&#x0026;#xDCFF;.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    Sandbox box;
    box.WriteFile("WORK/" + c.literal, kLiteralText);
    box.WriteFile("WORK/" + c.twin, kTwinText);
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxtree"), {}, box.Env(), box.Path("WORK")));
    ASSERT_TRUE(pty.WaitForText("hxtree.hpt >")) << pty.Screen();
    const std::string page = box.ReadFile("WORK/hxtree.hpt");
    const int line = LineHolding(page, "< " + c.listed + " >");
    ASSERT_GE(line, 0) << page;
    OpenLine(pty, line);
    EXPECT_TRUE(pty.WaitForText("LITERAL BODY")) << pty.Screen();
    EXPECT_EQ(pty.Screen().find("TWIN BODY"), std::string::npos) << pty.Screen();
  }
}

TEST_F(EscapedNames, TheSessionHolderHandsTheNameOnAsGiven) {
  Sandbox box;
  WriteTwins(box, "WORK");
  PtySession pty;
  // The holder starts the chain with the word it was given.
  ASSERT_TRUE(pty.Start(Program("hxnav"), {"&#x0026;#xD55C;.txt"}, box.Env({"HXSESSION"}),
                        box.Path("WORK")));
  EXPECT_TRUE(pty.WaitForText("LITERAL BODY")) << pty.Screen();
  EXPECT_EQ(pty.Screen().find("TWIN BODY"), std::string::npos) << pty.Screen();
}

TEST_F(EscapedNames, TheViewersFileCopyCopiesTheListedFile) {
  Sandbox box;
  WriteTwins(box, "WORK");
  box.MakeDir("OUT");
  box.WriteFile("WORK/list.hpt", "      0k< &#x0026;#xD55C;.txt >\r\n");
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxnav"), {"list.hpt"}, box.Env(), box.Path("WORK")));
  ASSERT_TRUE(pty.WaitForText("&#x0026;#xD55C;.txt")) << pty.Screen();
  pty.Send("c");
  ASSERT_TRUE(pty.WaitForText("Copy &#x0026;#xD55C;.txt to")) << pty.Screen();
  pty.Send("C:\\OUT\r");
  ASSERT_TRUE(pty.WaitForText("----- OK ?  Yes or No ?:")) << pty.Screen();
  pty.Send("y");
  ASSERT_TRUE(pty.WaitForText("------ Hit any key ! ------")) << pty.Screen();
  EXPECT_EQ(box.ReadFile(std::string("OUT/") + kLiteral), kLiteralText);
  EXPECT_FALSE(box.Exists(std::string("OUT/") + kTwin));
}

TEST(EscapedNamesMove, HxmoveMovesTheListedFileAndNotItsTwin) {
  Sandbox box;
  WriteTwins(box, "WORK");
  box.WriteFile("OUT/한.txt", "KEEP ME\r\n");
  box.WriteFile("WORK/tags.hpt", "      0k< &#x0026;#xD55C;.txt >\r\n");
  PtySession pty;
  ASSERT_TRUE(
      pty.Start(Program("hxmove"), {"tags.hpt", "C:\\OUT", "/go"}, box.Env(), box.Path("WORK")));
  ASSERT_TRUE(pty.WaitForText("始めますか Yes or No:")) << pty.Screen();
  pty.Send("y");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(20000, &status)) << pty.Screen();
  EXPECT_EQ(status, 0) << pty.Screen();
  EXPECT_EQ(box.ReadFile(std::string("OUT/") + kLiteral), kLiteralText);
  EXPECT_EQ(box.ReadFile("OUT/한.txt"), "KEEP ME\r\n");
  EXPECT_FALSE(box.Exists(std::string("WORK/") + kLiteral));
  EXPECT_EQ(box.ReadFile(std::string("WORK/") + kTwin), kTwinText);
}

// In a folder named with the single byte 0x95, "&#xDC95;\v.txt" is that
// folder's v.txt; decoded too early, 0x95 and the backslash read as 表.
TEST_F(EscapedNames, AStrayByteNeverJoinsTheBackslashAfterIt) {
  struct Case {
    const char* how;
    std::string program;
    std::vector<std::string> args;
    std::string page;
  };
  const Case cases[] = {
      {"hxtree /s", "hxtree", {"/s"}, "hxtree.hpt"},
      // hxfk searches the files the listing names.
      {"hxfk on the listing", "hxfk", {"FILE", "/V"}, "hxfk.hpt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Sandbox box;
    box.WriteFile("W/\x95/v.txt", "FILE inside\r\nINSIDE BODY\r\n");
    box.WriteFile("W/表v.txt", "FILE outside\r\nOUTSIDE BODY\r\n");
    if (c.program == "hxfk")
      RunProgram(Program("hxtree"), {"/s"}, box.Env({"PATH=/nonexistent"}), box.Path("W"));
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program(c.program), c.args, box.Env(), box.Path("W")));
    if (c.program == "hxfk") {
      ASSERT_TRUE(pty.WaitForText("Yes or No ?:")) << pty.Screen();
      pty.Send("y");
    }
    ASSERT_TRUE(pty.WaitForText("&#xDC95;")) << pty.Screen();
    const std::string page = box.ReadFile("W/" + c.page);
    const int line = LineHolding(page, "C:\\W\\&#xDC95;\\v.txt");
    ASSERT_GE(line, 0) << page;
    OpenLine(pty, line);
    EXPECT_TRUE(pty.WaitForText("INSIDE BODY")) << pty.Screen();
    EXPECT_EQ(pty.Screen().find("OUTSIDE BODY"), std::string::npos) << pty.Screen();
  }
}

}  // namespace
}  // namespace hx::test
