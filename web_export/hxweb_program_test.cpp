// hxweb run for real: the files of the site, copies and the bound on them,
// programs shown and never run, the report, its refusals and statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Runs the built hxweb program in a sandbox and checks what it leaves behind: exit status, console
// text and the files of the site. Each test writes its hypertext under DOC with host paths, then
// starts the program from the sandbox root with DOS paths, so that "SITE" becomes a folder beside
// DOC. The HTML is searched for exact fragments, so a change of markup, class names or file naming
// shows up here. Line numbers in anchors and in the report count from 0, so a page's title line is
// L0.
RunResult Hxweb(const Sandbox& sandbox, const std::vector<std::string>& args) {
  return RunProgram(Program("hxweb"), args, sandbox.Env(), sandbox.root());
}

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A hypertext in DOC: a start page, a page in a subfolder reached by a
// start line, a bound file, a file too big to copy, a program, a page
// that is not there and a folder named as a page.
void WriteHypertext(const Sandbox& sandbox) {
  // The bound of 1 kilobyte lets the 13 bytes of notes.txt through and stops the 2000 bytes of
  // big.txt.
  sandbox.WriteFile("hxnav.ini", ".txt=vi\r\nhxweb_copy=1\r\n");
  // The line indexes matter to the checks: the title is 0, the deep page 1, notes.txt 2, big.txt
  // 3, the tool 4, gone.hpt 5, the start page itself 6 and shelf.hpt 7.
  sandbox.WriteFile("DOC/start.hpt",
                    Sjis("表紙\r\n<Sub\\Deep.hpt -\\2> deep\r\n<notes.txt>\r\n<big.txt>\r\n"
                         "<tool.exe /q>\r\n<gone.hpt>\r\n<start.hpt -\\1>\r\n<shelf.hpt>\r\n"));
  // Writing a file below it makes shelf.hpt a folder with the name of a page.
  sandbox.WriteFile("DOC/shelf.hpt/inside.hpt", "Inside\r\n");
  // The button back to the start page makes a cycle, which the walk has to end.
  sandbox.WriteFile("DOC/Sub/Deep.hpt", "Deep\r\n\r\nline 2 <..\\start.hpt>\r\n");
  sandbox.WriteFile("DOC/notes.txt", "plain notes\r\n");
  sandbox.WriteFile("DOC/big.txt", std::string(2000, 'x'));
  // If it were run, the script would leave a file named "ran"; the test looks for that file.
  sandbox.WriteFile("DOC/tool.exe", "#!/bin/sh\ntouch ran\n");
  // The program has to be executable, or its not being run would prove nothing.
  std::filesystem::permissions(sandbox.Path("DOC/tool.exe"), std::filesystem::perms::owner_all);
}

TEST(HxwebProgram, WritesEveryPageCopiesFilesAndReports) {
  Sandbox sandbox;
  WriteHypertext(sandbox);
  const RunResult run = Hxweb(sandbox, {"DOC\\start.hpt", "SITE"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The two pages are start.hpt and Sub\Deep.hpt. The copied notes.txt is not counted, nor are
  // gone.hpt and shelf.hpt, and the way back to the start page adds none.
  EXPECT_TRUE(Holds(run.out, "pages 2")) << run.out;

  const std::string start = sandbox.ReadFile("SITE/start.hpt.html");
  EXPECT_TRUE(Holds(start, "<a class=\"b\" href=\"Sub~4/Deep~40.hpt.html#L2\">")) << start;
  EXPECT_TRUE(Holds(start, "<a class=\"b\" href=\"notes.txt\">"));
  // A button to its own page gives a bare anchor with no file name.
  EXPECT_TRUE(Holds(start, "<a class=\"b\" href=\"#L1\">&lt;start.hpt -\\1&gt;</a>"));
  EXPECT_TRUE(Holds(start, "<span class=\"run\" title=\"tool.exe /q\">&lt;tool.exe /q&gt;</span>"));
  EXPECT_TRUE(Holds(start, "<span class=\"missing\" title=\"not found\">&lt;gone.hpt&gt;</span>"));
  // A folder gets the same mark as a page that is not there.
  EXPECT_TRUE(Holds(start, "<span class=\"missing\" title=\"not found\">&lt;shelf.hpt&gt;</span>"));
  EXPECT_TRUE(Holds(start, "表紙"));
  const std::string deep = sandbox.ReadFile("SITE/Sub~4/Deep~40.hpt.html");
  // The file of Deep.hpt lies one folder below the site's root, so its links to the start page and
  // the stylesheet climb one level.
  EXPECT_TRUE(Holds(deep, "href=\"../start.hpt.html\"")) << deep;
  EXPECT_TRUE(Holds(deep, "href=\"../hxweb.css\""));

  EXPECT_EQ(sandbox.ReadFile("SITE/notes.txt"), "plain notes\r\n");
  EXPECT_FALSE(sandbox.Exists("SITE/big.txt"));
  EXPECT_FALSE(sandbox.Exists("SITE/tool.exe"));
  EXPECT_FALSE(sandbox.Exists("DOC/ran"));
  EXPECT_TRUE(sandbox.Exists("SITE/hxweb.css"));

  const std::string report = sandbox.ReadFile("SITE/report.html");
  EXPECT_TRUE(Holds(report, "<a href=\"start.hpt.html#L5\">start.hpt#L5</a></td><td>gone.hpt"))
      << report;
  EXPECT_TRUE(Holds(report, "<a href=\"start.hpt.html#L7\">start.hpt#L7</a></td><td>shelf.hpt"));
  // The limit is shown in bytes: hxweb_copy=1 gives 1024, and 2000 is above it.
  EXPECT_TRUE(Holds(report, "<td>big.txt</td><td>2000 bytes, over the limit of 1024</td>"));
  const std::string index = sandbox.ReadFile("SITE/index.html");
  EXPECT_TRUE(Holds(index, "<a class=\"b\" href=\"start.hpt.html\">&lt;start.hpt&gt;</a>表紙"))
      << index;
}

// The index follows a button in every piece of a line, the walk the first
// button of each line only: the index meets names the walk never met.
TEST(HxwebProgram, IndexLinksEveryDosNameOfAPageWritten) {
  // On each long line <start.hpt> is the first button, so the walk follows that one. The second
  // button begins after 11 + 125 = 136 bytes, and only the index meets it.
  Sandbox sandbox;
  // "README.", "README.." and "README" are one host file to DOS; "LOG."
  // and "LOG.." are two files of the host, "LOG.." not reached by the walk.
  sandbox.WriteFile("DOC/start.hpt", "Start\r\n<README.>\r\n<start.hpt>" + std::string(125, 'x') +
                                         "<README..>\r\n<LOG.>\r\n<start.hpt>" +
                                         std::string(125, 'x') + "<LOG..>\r\n");
  sandbox.WriteFile("DOC/README", "Readme title\r\n");
  sandbox.WriteFile("DOC/LOG.", "Log one\r\n");
  sandbox.WriteFile("DOC/LOG..", "Log two\r\n");
  const RunResult run = Hxweb(sandbox, {"DOC\\start.hpt", "SITE"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string index = sandbox.ReadFile("SITE/index.html");
  // Both spellings must lead to the one file written for README, while each keeps its own text in
  // the link.
  const std::string readme = "<a class=\"b\" href=\"README~3f.html\">";
  EXPECT_TRUE(Holds(index, readme + "&lt;README.&gt;</a>Readme title")) << index;
  EXPECT_TRUE(Holds(index, readme + "&lt;README..&gt;</a>Readme title")) << index;
  EXPECT_TRUE(Holds(index, "&lt;LOG.&gt;</a>Log one")) << index;
  // Not written, so not linked, though its bare name is that of a page written.
  EXPECT_TRUE(Holds(index, "<span class=\"l\">  &lt;LOG..&gt;Log two</span>")) << index;
}

TEST(HxwebProgram, ASiteIsWrittenAgainOverItselfButNoOtherFolder) {
  Sandbox sandbox;
  WriteHypertext(sandbox);
  ASSERT_EQ(Hxweb(sandbox, {"DOC\\start.hpt", "SITE"}).status, 0);
  // The page changes between the two runs, so finding "Deeper" shows that the second run replaced
  // the old file.
  sandbox.WriteFile("DOC/Sub/Deep.hpt", "Deeper\r\n");
  ASSERT_EQ(Hxweb(sandbox, {"DOC\\start.hpt", "SITE"}).status, 0);
  EXPECT_TRUE(Holds(sandbox.ReadFile("SITE/Sub~4/Deep~40.hpt.html"), "Deeper"));

  sandbox.WriteFile("OTHER/keep.txt", "mine");
  // OTHER holds a file but nothing that marks it as a site, so the run must stop before it writes
  // there.
  const RunResult refused = Hxweb(sandbox, {"DOC\\start.hpt", "OTHER"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Holds(refused.out, "holds files and no site of hxweb")) << refused.out;
  EXPECT_FALSE(sandbox.Exists("OTHER/start.hpt.html"));
  EXPECT_EQ(sandbox.ReadFile("OTHER/keep.txt"), "mine");

  // The start page's own folder is refused as output, which keeps the site's files from mixing
  // with the sources.
  const RunResult own_folder = Hxweb(sandbox, {"DOC\\start.hpt", "DOC"});
  EXPECT_EQ(own_folder.status, 1);
  EXPECT_FALSE(sandbox.Exists("DOC/start.hpt.html"));
}

TEST(HxwebProgram, RefusesWhatItCannotUse) {
  Sandbox sandbox;
  WriteHypertext(sandbox);
  // Status 2 stands for a wrong number of words, status 1 for words that name something unusable.
  // A folder given as the start page fails like a missing one, and NO\SUCH\SITE fails because its
  // parent folders do not exist.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } kCases[] = {
      {{}, 2, "hxweb START OUTDIR"},
      {{"DOC\\start.hpt"}, 2, "hxweb START OUTDIR"},
      {{"DOC\\missing.hpt", "SITE"}, 1, "can't open"},
      {{"DOC", "SITE"}, 1, "can't open"},
      {{"DOC\\start.hpt", "DOC\\notes.txt"}, 1, "is not a folder"},
      {{"DOC\\start.hpt", "NO\\SUCH\\SITE"}, 1, "can't create the folder"},
  };
  for (const auto& c : kCases) {
    const RunResult run = Hxweb(sandbox, c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_TRUE(Holds(run.out, c.message)) << run.out;
  }
  // Two of the cases name SITE together with a bad start page: the start page must be checked
  // before the folder is created.
  EXPECT_FALSE(sandbox.Exists("SITE"));
  const RunResult help = Hxweb(sandbox, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Holds(help.out, "hxweb START OUTDIR"));
}

TEST(HxwebProgram, FilesThatAreNoTextAreCopiedAndWebAddressesLinked) {
  Sandbox sandbox;
  // The length is given because the bytes hold NULs: without it the string would end after the
  // first 8 of its 16 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  sandbox.WriteFile("hxnav.ini", "hxtl_limit=1\r\n");
  std::string start =
      "Start\r\n<photo.png>\r\n<https://example.org/a?b=1&c>\r\n"
      "<file:///etc/passwd>\r\n";
  // Enough ways to the next page for a title tree past one kilobyte.
  for (int i = 0; i < 40; ++i) start += "<next.hpt>\r\n";
  sandbox.WriteFile("DOC/start.hpt", start);
  // The title is 43 characters long, so 40 buttons give 40 * 43 = 1720 bytes of titles alone, past
  // the bound of 1024.
  sandbox.WriteFile("DOC/next.hpt", "Next page with a title that takes some room\r\n");
  sandbox.WriteFile("DOC/photo.png", png);
  const RunResult run = Hxweb(sandbox, {"DOC\\start.hpt", "SITE"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string page = sandbox.ReadFile("SITE/start.hpt.html");
  EXPECT_TRUE(Holds(page, "<a class=\"b\" href=\"photo.png\">")) << page;
  // The copy has to match byte for byte, including the NULs, the CR LF pair and the 0x1A byte.
  EXPECT_EQ(sandbox.ReadFile("SITE/photo.png"), png);
  EXPECT_FALSE(sandbox.Exists("SITE/photo.png.html"));
  EXPECT_TRUE(Holds(page, "<a class=\"b\" href=\"https://example.org/a?b=1&amp;c\">"));
  // A file: address must not become a link, though the https: one above does.
  EXPECT_FALSE(Holds(page, "href=\"file:"));
  // The index ends before it passes its bound, and the report says so.
  const std::string index = sandbox.ReadFile("SITE/index.html");
  EXPECT_LT(index.size(), 4096u);
  // The bound shortens the tree but does not empty it: at least one entry for the next page is
  // written.
  EXPECT_TRUE(Holds(index, "next.hpt.html"));
  EXPECT_TRUE(Holds(sandbox.ReadFile("SITE/report.html"), "the tree of titles ends here"));
}

TEST(HxwebProgram, AStartLinePastThePageEndLandsOnItsLastLine) {
  Sandbox sandbox;
  sandbox.WriteFile("DOC/start.hpt",
                    "Start\r\n<three.hpt -\\1>\r\n<three.hpt -\\2>\r\n<three.hpt -\\3>\r\n"
                    "<three.hpt -\\500>\r\n<three.hpt -\\99999999999>\r\n<open.hpt -\\2>\r\n"
                    "<empty.hpt -\\4>\r\n<start.hpt -\\40>\r\n");
  sandbox.WriteFile("DOC/three.hpt", "One\r\nTwo\r\nThree\r\n");
  sandbox.WriteFile("DOC/open.hpt", "One\r\nno line end");
  // An empty page still has one empty line, L0, for a link to land on.
  sandbox.WriteFile("DOC/empty.hpt", "");
  const RunResult run = Hxweb(sandbox, {"DOC\\start.hpt", "SITE"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string start = sandbox.ReadFile("SITE/start.hpt.html");
  const struct {
    const char* button;
    const char* href;
  } kCases[] = {
      {"three.hpt -\\1", "three.hpt.html#L1"},           {"three.hpt -\\2", "three.hpt.html#L2"},
      {"three.hpt -\\3", "three.hpt.html#L2"},           {"three.hpt -\\500", "three.hpt.html#L2"},
      {"three.hpt -\\99999999999", "three.hpt.html#L2"}, {"open.hpt -\\2", "open.hpt.html#L1"},
      {"empty.hpt -\\4", "empty.hpt.html#L0"},           {"start.hpt -\\40", "#L8"},
  };
  for (const auto& c : kCases) {
    const std::string link =
        std::string("<a class=\"b\" href=\"") + c.href + "\">&lt;" + c.button + "&gt;</a>";
    EXPECT_TRUE(Holds(start, link)) << link << "\n" << start;
  }
  // Each anchor is there.
  EXPECT_TRUE(Holds(sandbox.ReadFile("SITE/three.hpt.html"), "id=\"L2\""));
  EXPECT_TRUE(Holds(sandbox.ReadFile("SITE/open.hpt.html"), "id=\"L1\""));
  EXPECT_TRUE(Holds(sandbox.ReadFile("SITE/empty.hpt.html"), "id=\"L0\""));
  EXPECT_TRUE(Holds(start, "id=\"L8\""));
}

TEST(HxwebProgram, AProgramIsLookedUpFromEachPagesFolder) {
  Sandbox sandbox;
  // tool.exe lies beside the start page only: the page in Sub names it too.
  sandbox.WriteFile("DOC/start.hpt", "Start\r\n<tool.exe>\r\n<Sub\\sub.hpt>\r\n<tool.exe /q>\r\n");
  sandbox.WriteFile("DOC/Sub/sub.hpt", "Sub\r\n<tool.exe>\r\n<tool.exe>\r\n");
  sandbox.WriteFile("DOC/tool.exe", "#!/bin/sh\n");
  std::filesystem::permissions(sandbox.Path("DOC/tool.exe"), std::filesystem::perms::owner_all);
  const RunResult run = Hxweb(sandbox, {"DOC\\start.hpt", "SITE"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Both broken buttons are in Sub\sub.hpt. The two on the start page find tool.exe beside it.
  EXPECT_TRUE(Holds(run.out, "broken buttons 2")) << run.out;
  const std::string report = sandbox.ReadFile("SITE/report.html");
  // The same command on two lines gives two notes, one for each line.
  EXPECT_TRUE(Holds(report, "sub.hpt#L1</a></td><td>tool.exe</td><td>program not found")) << report;
  EXPECT_TRUE(Holds(report, "sub.hpt#L2</a></td><td>tool.exe</td><td>program not found"));
  // What was found for one folder must not be used for another: the start page's buttons stay out
  // of the report although the same name fails in Sub.
  EXPECT_FALSE(Holds(report, "start.hpt#L1</a>")) << report;
  EXPECT_FALSE(Holds(report, "start.hpt#L3</a>")) << report;
}

TEST(HxwebProgram, AFileThatCannotBeWrittenIsReportedInPageOrder) {
  Sandbox sandbox;
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  sandbox.WriteFile("DOC/start.hpt", "Start\r\n<a.hpt>\r\n<b.hpt>\r\n");
  sandbox.WriteFile("DOC/a.hpt", "Page A\r\n");
  sandbox.WriteFile("DOC/b.hpt", "Page B\r\n<b.png>\r\n");
  sandbox.WriteFile("DOC/b.png", png);
  // A first whole run makes SITE a site that the second run accepts.
  ASSERT_EQ(Hxweb(sandbox, {"DOC\\start.hpt", "SITE"}).status, 0);
  // A folder where a page's file and a copy go: neither can be written.
  std::filesystem::remove(sandbox.Path("SITE/a.hpt.html"));
  std::filesystem::remove(sandbox.Path("SITE/b.png"));
  sandbox.MakeDir("SITE/a.hpt.html");
  sandbox.MakeDir("SITE/b.png");

  const RunResult run = Hxweb(sandbox, {"DOC\\start.hpt", "SITE"});
  // One failed page and one failed copy make the status 1, yet the other pages, the index and the
  // report are still written.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Holds(run.out, "error while writing the site")) << run.out;
  EXPECT_TRUE(Holds(sandbox.ReadFile("SITE/b.hpt.html"), "Page B"));
  const std::string report = sandbox.ReadFile("SITE/report.html");
  const size_t page_note = report.find("a.hpt#L0</a></td><td></td><td>page cannot be written");
  const size_t copy_note = report.find("b.hpt#L1</a></td><td>b.png</td><td>copy failed");
  // Both are checked before they are compared: npos is the largest size_t, so a missing copy note
  // would pass the order check below.
  ASSERT_NE(page_note, std::string::npos) << report;
  ASSERT_NE(copy_note, std::string::npos) << report;
  EXPECT_LT(page_note, copy_note) << "notes out of page order";
  // The index links only the pages written.
  const std::string index = sandbox.ReadFile("SITE/index.html");
  // The index must drop the link to a.hpt, whose file failed, and keep the one to b.hpt.
  EXPECT_TRUE(Holds(index, "href=\"b.hpt.html\"")) << index;
  EXPECT_FALSE(Holds(index, "href=\"a.hpt.html\"")) << index;
}

}  // namespace
}  // namespace hx::test
