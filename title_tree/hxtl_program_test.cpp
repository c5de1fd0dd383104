// hxtl run for real: the tree page it leaves, byte for byte, its questions
// and exit statuses, and the viewer it starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

constexpr char kHeader[] = ".---------- HXtl output \r\n\r\n";

// A viewer that only records its arguments and ends with status 7, so that
// the walk is checked without a terminal and the status is seen to come back.
std::vector<std::string> EnvWithStandInViewer(const Sandbox& sandbox) {
  sandbox.WriteFile("bin/hxnav", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" +
                                     sandbox.Path("viewer.log") + "\"\nexit 7\n");
  chmod(sandbox.Path("bin/hxnav").c_str(), 0755);
  return sandbox.Env({"PATH=" + sandbox.Path("bin") + ":/usr/bin:/bin"});
}

RunResult Hxtl(const Sandbox& sandbox, const std::vector<std::string>& args,
               const std::vector<std::string>& env) {
  return RunProgram(Program("hxtl"), args, env, sandbox.root());
}

// Makes a file that even root cannot write; false where that is impossible.
bool MakeUnwritable(const std::string& path) {
  chmod(path.c_str(), 0444);
  if (access(path.c_str(), W_OK) != 0) return true;
  int fd = open(path.c_str(), O_RDONLY);
  int flags = 0;
  bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
              (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) close(fd);
  return done && access(path.c_str(), W_OK) != 0;
}

void MakeWritable(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY);
  int flags = 0;
  if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) close(fd);
  chmod(path.c_str(), 0644);
}

TEST(Hxtl, WalkFollowsPageButtonsOnly) {
  Sandbox sandbox;
  sandbox.WriteFile("A",
                    "\tTop page\r\n"
                    "<B.HPT>\r\n"
                    "<prog.exe>\r\n<TOOL.COM x>\r\n<run.Bat>\r\n<notes>\r\n<my file.hpt>\r\n"
                    "<  *?!sub.hpt  remark>\r\n"
                    "<two.hpt> and <B.HPT> on one line\r\n");
  sandbox.WriteFile("B.HPT", Sjis("ページＢ") + "\r\n<A>\r\n<missing.hpt>\r\n");
  sandbox.WriteFile("sub.hpt", "Sub\n");
  // At depth 1 the title starts at column 13: 日 begins at column 77.
  sandbox.WriteFile("two.hpt", std::string(64, 'x') + Sjis("日本") + "\n");
  for (const char* program : {"prog.exe", "TOOL.COM", "run.Bat", "notes"})
    sandbox.WriteFile(program, "Never listed\n");

  RunResult result = Hxtl(sandbox, {"A", "T.HPT"}, EnvWithStandInViewer(sandbox));
  EXPECT_EQ(result.status, 7) << result.out << result.err;
  EXPECT_EQ(sandbox.ReadFile("viewer.log"), "T.HPT\n");
  EXPECT_EQ(sandbox.ReadFile("T.HPT"),
            // The start page's name gets a "." so that its entry opens it as
            // a page: after the four bytes of the button the tab is four blanks.
            std::string(kHeader) + "<A.>    Top page\r\n" + "  <B.HPT>" + Sjis("ページＢ") +
                "\r\n" + "  <sub.hpt>Sub\r\n" + "  <two.hpt>" + std::string(64, 'x') + Sjis("日") +
                "\r\n");
  EXPECT_EQ(result.out, "....");  // one progress mark per entry
}

// Titles of pages in every encoding: an EUC-JP and a UTF-16 page read
// through UTF-8, a byte-order mark left out of the title. Every title has a
// CP932 form, so the tree page stays Shift-JIS.
TEST(Hxtl, TitlesOfEveryEncodingWithoutByteOrderMark) {
  Sandbox sandbox;
  sandbox.WriteFile("START.HPT", "Start\n<e.hpt>\n<w.hpt>\n<b.hpt>\n");
  sandbox.WriteFile("e.hpt", "\xC6\xFC\xCB\xDC\xA4\xCE\xA5\xDA\xA1\xBC\xA5\xB8\n");  // 日本のページ
  sandbox.WriteFile("w.hpt", std::string("\xFF\xFE\x42\x30\x44\x30\n\0", 8));        // あい
  sandbox.WriteFile("b.hpt",
                    "\xEF\xBB\xBF"
                    "BOM 付き\n");
  RunResult result = Hxtl(sandbox, {"START.HPT", "T.HPT"}, EnvWithStandInViewer(sandbox));
  EXPECT_EQ(result.status, 7) << result.out << result.err;
  EXPECT_EQ(sandbox.ReadFile("T.HPT"),
            std::string(kHeader) + "<START.HPT>Start\r\n" + Sjis("  <e.hpt>日本のページ\r\n") +
                Sjis("  <w.hpt>あい\r\n") + Sjis("  <b.hpt>BOM 付き\r\n"));
}

// The same pages in UTF-8 and in CP932 give the same tree page: titles of
// real Japanese text, cut at the same column, a Japanese page name followed.
// Every piece has a CP932 form, so the page is Shift-JIS either way.
TEST(Hxtl, BothFormsOfThePagesGiveTheSameTree) {
  const std::string text = Fixture("manpage_ls_ja.txt");
  const std::string description = text.substr(text.find("FILE ("), 200);
  const std::string start = "ls の説明\n<説明.hpt>\n<x.hpt>\n";
  const std::string about = description.substr(0, description.find('\n')) + "\n";
  // An ambiguous character begun in the last column is kept whole (日, cut
  // off, makes the UTF-8 form UTF-8).
  const std::string x = std::string(66, 'x') + "αβ日\n";
  ASSERT_NE(text.find("FILE ("), std::string::npos);
  std::string trees[2];
  for (int form = 0; form < 2; ++form) {
    Sandbox sandbox;
    const auto in_form = [&](const std::string& utf8) { return form == 0 ? utf8 : Sjis(utf8); };
    sandbox.WriteFile("START.HPT", in_form(start));
    sandbox.WriteFile("説明.hpt", in_form(about));
    sandbox.WriteFile("x.hpt", in_form(x));
    RunResult result = Hxtl(sandbox, {"START.HPT", "T.HPT"}, EnvWithStandInViewer(sandbox));
    EXPECT_EQ(result.status, 7) << result.out << result.err;
    trees[form] = sandbox.ReadFile("T.HPT");
  }
  EXPECT_EQ(trees[0], trees[1]);
  EXPECT_EQ(trees[1], std::string(kHeader) + Sjis("<START.HPT>ls の説明\r\n") +
                          Sjis("  <説明.hpt>FILE (デフォルトは現在のディレクトリ) に関する情報を"
                               "一覧表示しま\r\n") +
                          "  <x.hpt>" + std::string(66, 'x') + Sjis("α") + "\r\n");
}

// A title CP932 cannot hold makes the whole tree page UTF-8, the Shift-JIS
// titles converted.
TEST(Hxtl, TitleWithoutACp932FormMakesTheTreeUtf8) {
  Sandbox sandbox;
  sandbox.WriteFile("START.HPT", Sjis("日本語の目次") + "\r\n<B.HPT>\r\n<C.HPT>\r\n");
  sandbox.WriteFile("B.HPT", "한국어 페이지\r\n");
  sandbox.WriteFile("C.HPT", Sjis("後の頁") + "\r\n");
  RunResult result = Hxtl(sandbox, {"START.HPT", "T.HPT"}, EnvWithStandInViewer(sandbox));
  EXPECT_EQ(result.status, 7) << result.out << result.err;
  EXPECT_EQ(sandbox.ReadFile("T.HPT"), std::string(kHeader) + "<START.HPT>日本語の目次\r\n" +
                                           "  <B.HPT>한국어 페이지\r\n" + "  <C.HPT>後の頁\r\n");
}

// Pages whose host names CP932 cannot hold are followed, from the escape in
// a Shift-JIS page, and the tree page names them in UTF-8.
TEST(Hxtl, PagesNamedOutsideCp932AreFollowedAndNamed) {
  Sandbox sandbox;
  sandbox.WriteFile("START.HPT", Sjis("目次") + "\r\n<&#xD55C;.HPT>\r\n");
  sandbox.WriteFile("한.HPT", Sjis("朝鮮語") + "\r\n<&#xDCFF;.hpt>\r\n");
  sandbox.WriteFile("\xFF.hpt", "stray\r\n");
  RunResult result = Hxtl(sandbox, {"START.HPT", "T.HPT"}, EnvWithStandInViewer(sandbox));
  EXPECT_EQ(result.status, 7) << result.out << result.err;
  EXPECT_EQ(sandbox.ReadFile("T.HPT"), std::string(kHeader) + "<START.HPT>目次\r\n" +
                                           "  <한.HPT>朝鮮語\r\n" + "    <&#xDCFF;.hpt>stray\r\n");
}

// Titles cut at the entry's end keep each cluster whole: a flag pair ending
// on the column after the last is kept, a four-column emoji that would pass
// it left out.
TEST(Hxtl, EntryCutKeepsClustersWhole) {
  Sandbox sandbox;
  const std::string x70(70, 'x'), x66(66, 'x');
  sandbox.WriteFile("S.HPT", x70 + "\U0001F1EF\U0001F1F5z\r\n<B.HPT>\r\n");
  sandbox.WriteFile("B.HPT", x66 + "\U0001F44D\U0001F3FDz\r\n");
  RunResult result = Hxtl(sandbox, {"S.HPT", "T.HPT"}, EnvWithStandInViewer(sandbox));
  EXPECT_EQ(result.status, 7) << result.out << result.err;
  EXPECT_EQ(sandbox.ReadFile("T.HPT"), std::string(kHeader) + "<S.HPT>" + x70 +
                                           "\U0001F1EF\U0001F1F5\r\n  <B.HPT>" + x66 + "\r\n");
}

// encoding= in the configuration file overrides the detection: a UTF-8
// title read as Shift-JIS is carried over as its bytes.
TEST(Hxtl, EncodingSettingOverridesTheDetection) {
  Sandbox sandbox;
  sandbox.WriteFile("S.HPT", "の\r\n");
  std::vector<std::string> env = EnvWithStandInViewer(sandbox);
  EXPECT_EQ(Hxtl(sandbox, {"S.HPT", "T.HPT"}, env).status, 7);
  EXPECT_EQ(sandbox.ReadFile("T.HPT"), std::string(kHeader) + "<S.HPT>" + Sjis("の") + "\r\n");
  sandbox.WriteFile("hxnav.ini", "encoding=sjis\r\n");
  EXPECT_EQ(Hxtl(sandbox, {"S.HPT", "T2.HPT"}, env).status, 7);
  EXPECT_EQ(sandbox.ReadFile("T2.HPT"), std::string(kHeader) + "<S.HPT>\xE3\x81\xAE\r\n");
}

TEST(Hxtl, CycleAndCaseOnFiles) {
  Sandbox sandbox;
  sandbox.WriteFile("A.HPT", "Page A\r\n<B.HPT>\r\n");
  sandbox.WriteFile("B.HPT", "Page B\r\n<A.HPT>\r\n");
  sandbox.WriteFile("START.HPT", "Top\r\n<start.hpt>\r\n");
  std::vector<std::string> env = EnvWithStandInViewer(sandbox);

  EXPECT_EQ(Hxtl(sandbox, {"A.HPT", "cycle.hpt"}, env).status, 7);
  EXPECT_EQ(sandbox.ReadFile("cycle.hpt"),
            std::string(kHeader) + "<A.HPT>Page A\r\n  <B.HPT>Page B\r\n    <A.HPT>Page A\r\n");

  // The host folder holds one START.HPT; start.hpt opens it all the same,
  // and is a name of its own for the cycle rule.
  EXPECT_EQ(Hxtl(sandbox, {"START.HPT", "case.hpt"}, env).status, 7);
  EXPECT_EQ(sandbox.ReadFile("case.hpt"), std::string(kHeader) +
                                              "<START.HPT>Top\r\n  <start.hpt>Top\r\n"
                                              "    <start.hpt>Top\r\n");
}

TEST(Hxtl, OneWordWritesTheDefaultTreePage) {
  Sandbox sandbox;
  sandbox.WriteFile("top.hpt", "Top\n");
  RunResult result = Hxtl(sandbox, {"top.hpt"}, EnvWithStandInViewer(sandbox));
  EXPECT_EQ(result.status, 7);
  EXPECT_EQ(sandbox.ReadFile("viewer.log"), "hxtree.hpt\n");
  EXPECT_EQ(sandbox.ReadFile("hxtree.hpt"), std::string(kHeader) + "<top.hpt>Top\r\n");
}

TEST(Hxtl, ChainOf34PagesStopsAtDepth32) {
  Sandbox sandbox;
  for (int i = 0; i < 34; ++i)
    sandbox.WriteFile("p" + std::to_string(i) + ".hpt",
                      "T\r\n<p" + std::to_string(i + 1) + ".hpt>\r\n");
  EXPECT_EQ(Hxtl(sandbox, {"p0.hpt", "out.hpt"}, EnvWithStandInViewer(sandbox)).status, 7);
  std::string tree = sandbox.ReadFile("out.hpt");
  std::string expected = kHeader;
  for (int d = 0; d <= 32; ++d) {
    std::string entry = "<p" + std::to_string(d) + ".hpt>T";
    if (d >= 20) entry = "<";
    else if (4 * d + static_cast<int>(entry.size()) > 78) entry.resize(78 - 4 * d);
    expected += std::string(2 * d, ' ') + entry + "\r\n";
  }
  expected += std::string(64, ' ') + "<\r\n";
  EXPECT_EQ(tree, expected);
}

// Five pages that each link to all five (back to their parents and across)
// give a tree of some 1.3 MB: written whole under a bound above it, and under
// a bound of 4 KB cut after the last whole entry that fits, with a message
// and a status of its own, the viewer not started.
TEST(Hxtl, TreeEndsAtTheConfiguredBoundAfterAWholeEntry) {
  Sandbox sandbox;
  for (int i = 1; i <= 5; ++i) {
    std::string page = "Page " + std::to_string(i) + "\r\n";
    for (int j = 1; j <= 5; ++j) page += "<P" + std::to_string(j) + ".HPT>\r\n";
    sandbox.WriteFile("P" + std::to_string(i) + ".HPT", page);
  }
  const std::vector<std::string> env = EnvWithStandInViewer(sandbox);
  sandbox.WriteFile("hxnav.ini", "hxtl_limit=2000\r\n");
  RunResult whole = Hxtl(sandbox, {"P1.HPT", "T.HPT"}, env);
  ASSERT_EQ(whole.status, 7) << whole.out << whole.err;
  const std::string tree = sandbox.ReadFile("T.HPT");
  ASSERT_GT(tree.size(), 1000000u);
  EXPECT_EQ(whole.out.find("hxtl_limit="), std::string::npos) << whole.out;

  std::remove(sandbox.Path("viewer.log").c_str());
  std::remove(sandbox.Path("T.HPT").c_str());  // no overwrite question
  sandbox.WriteFile("hxnav.ini", "; the bound in kilobytes\r\n  HXTL_LIMIT= 4 \r\n");
  RunResult cut = Hxtl(sandbox, {"P1.HPT", "T.HPT"}, env);
  EXPECT_EQ(cut.status, 3) << cut.out << cut.err;
  EXPECT_NE(cut.out.find("The title tree would pass 4 KB: it ends after its last whole entry"),
            std::string::npos)
      << cut.out;
  EXPECT_FALSE(sandbox.Exists("viewer.log"));
  const std::string page = sandbox.ReadFile("T.HPT");
  ASSERT_LE(page.size(), 4096u);
  EXPECT_TRUE(page.ends_with("\r\n"));
  EXPECT_EQ(tree.substr(0, page.size()), page);
  // The next entry would not have fitted.
  EXPECT_GT(tree.find("\r\n", page.size()) + 2, 4096u);
}

TEST(Hxtl, MissingViewerIsReported) {
  Sandbox sandbox;
  sandbox.WriteFile("top.hpt", "Top\n");
  RunResult result = Hxtl(sandbox, {"top.hpt", "out.hpt"}, sandbox.Env({"PATH=/nonexistent"}));
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Can't execute hxnav"), std::string::npos) << result.out;
  EXPECT_EQ(sandbox.ReadFile("out.hpt"), std::string(kHeader) + "<top.hpt>Top\r\n");
}

TEST(Hxtl, ReadOnlyOutputPageIsNotAskedAbout) {
  Sandbox sandbox;
  sandbox.WriteFile("top.hpt", "Top\n");
  sandbox.WriteFile("out.hpt", "keep\r\n");
  if (!MakeUnwritable(sandbox.Path("out.hpt"))) GTEST_SKIP() << "no way to make a file read-only";
  RunResult result = Hxtl(sandbox, {"top.hpt", "out.hpt"}, EnvWithStandInViewer(sandbox));
  MakeWritable(sandbox.Path("out.hpt"));
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out.find("\a"), std::string::npos) << "asked: " << result.out;
  EXPECT_NE(result.out.find("Can't open [ out.hpt ] you selected !"), std::string::npos);
  EXPECT_EQ(sandbox.ReadFile("out.hpt"), "keep\r\n");
  EXPECT_FALSE(sandbox.Exists("viewer.log"));
}

// Interactive runs under a terminal, with the real viewer.
class HxtlTerminal : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& args) {
    ASSERT_TRUE(pty_.Start(Program("hxtl"), args, sandbox_.Env(), sandbox_.root()));
  }
  int Exit() {
    int status = -1;
    EXPECT_TRUE(pty_.WaitExit(5000, &status)) << pty_.Screen();
    return status;
  }
  Sandbox sandbox_;
  PtySession pty_;
};

TEST_F(HxtlTerminal, BareCommandLineAsksThenShowsTheTreeInTheViewer) {
  sandbox_.WriteFile("START.HPT", "Start page\r\n<next.hpt>\r\n");
  sandbox_.WriteFile("next.hpt", "Next page\r\n");
  Start({});
  ASSERT_TRUE(pty_.WaitForText("中止=その他のキー")) << pty_.Screen();
  EXPECT_NE(pty_.Screen().find("スタートテキスト名は： START.TXT"), std::string::npos);
  pty_.Send(keys::kEnter);
  ASSERT_TRUE(pty_.WaitForText("  <next.hpt>Next page")) << pty_.Screen();
  pty_.Send(keys::kEsc);
  EXPECT_EQ(Exit(), 0);
  EXPECT_EQ(sandbox_.ReadFile("HXTREE.HPT"),
            std::string(kHeader) + "<START.HPT>Start page\r\n  <next.hpt>Next page\r\n");
}

TEST_F(HxtlTerminal, OtherKeyAtTheStartCreatesNothing) {
  sandbox_.WriteFile("START.HPT", "Start page\r\n");
  Start({});
  ASSERT_TRUE(pty_.WaitForText("中止=その他のキー")) << pty_.Screen();
  pty_.Send("n");
  EXPECT_EQ(Exit(), 0);
  EXPECT_FALSE(sandbox_.Exists("HXTREE.HPT"));
}

TEST_F(HxtlTerminal, OverwriteQuestionRefusedKeepsThePage) {
  sandbox_.WriteFile("top.hpt", "Top\r\n");
  sandbox_.WriteFile("out.hpt", "old\r\n");
  Start({"top.hpt", "out.hpt"});
  ASSERT_TRUE(pty_.WaitForText("out.hpt がすでにあります。オーバーライトするなら=(CR)"))
      << pty_.Screen();
  pty_.Send(keys::kEsc);
  EXPECT_EQ(Exit(), 255);
  EXPECT_EQ(sandbox_.ReadFile("out.hpt"), "old\r\n");
}

TEST_F(HxtlTerminal, OverwriteQuestionAcceptedRewritesThePage) {
  sandbox_.WriteFile("top.hpt", "Top\r\n");
  sandbox_.WriteFile("out.hpt", "old\r\n");
  Start({"top.hpt", "out.hpt"});
  ASSERT_TRUE(pty_.WaitForText("中止なら=その他のキー")) << pty_.Screen();
  pty_.Send(keys::kEnter);
  ASSERT_TRUE(pty_.WaitForText("<top.hpt>Top")) << pty_.Screen();
  pty_.Send(keys::kEsc);
  EXPECT_EQ(Exit(), 0);
  EXPECT_EQ(sandbox_.ReadFile("out.hpt"), std::string(kHeader) + "<top.hpt>Top\r\n");
}

TEST_F(HxtlTerminal, EmptyOrMissingStartPageEndsInError) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    Sandbox sandbox;
    if (!missing) sandbox.WriteFile("empty.hpt", "");
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(Program("hxtl"), {"empty.hpt", "out.hpt"}, sandbox.Env(), sandbox.root()));
    ASSERT_TRUE(pty.WaitForText("Error end. Hit any key!")) << pty.Screen();
    pty.Send("x");
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(sandbox.ReadFile("out.hpt"), kHeader);
  }
}

}  // namespace
}  // namespace hx::test
