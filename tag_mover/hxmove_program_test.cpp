// hxmove run for real with the command interpreter: the copies and deletions
// it leaves, its messages and exit statuses, and the confirmations typed on a
// terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Four words: copy mode with no question, so no terminal is needed.
RunResult CopyAtOnce(const Sandbox& sandbox, const std::vector<std::string>& env = {}) {
  // "x" and "y" are fillers. Move mode needs exactly three words and the question is asked only
  // for up to three, so a fourth word turns both off. An empty `env` stands for the sandbox's own
  // environment.
  return RunProgram(Program("hxmove"), {"tags.hpt", "OUT", "x", "y"},
                    env.empty() ? sandbox.Env() : env, sandbox.root());
}

// Console text reaches a pipe converted for the host (UTF-8 in the sandbox).
const std::string& Utf8Out(const RunResult& result) { return result.out; }

TEST(Hxmove, FewerThanTwoWordsShowTheHelp) {
  Sandbox sandbox;
  // tags.hpt is not created: with fewer than two words the help is shown before the page is
  // opened. Otherwise the second case would end with status 1.
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"tags.hpt"}}) {
    RunResult result = RunProgram(Program("hxmove"), args, sandbox.Env(), sandbox.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(Utf8Out(result).find("\nExample:hxmove file_name full_path /go\n"),
              std::string::npos);
    EXPECT_NE(Utf8Out(result).find("ファイルを移動する"), std::string::npos);
  }
}

TEST(Hxmove, FourWordsCopyEveryTagWithoutAsking) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("a.txt", "A\r\n");
  sandbox.WriteFile("prog.exe", "MZ");
  // Three tags for two files. Copy mode keeps no list of names already handled, so the repeated
  // a.txt is copied and counted again, giving 3. The words after a name, such as "/q", are not
  // part of it.
  sandbox.WriteFile("tags.hpt", "<a.txt>\r\n<prog.exe /q>\r\n<a.txt> again\r\n");
  RunResult result = CopyAtOnce(sandbox);
  EXPECT_EQ(result.status, 0) << Utf8Out(result);
  EXPECT_EQ(Utf8Out(result).find("Copy files in the"), std::string::npos);
  EXPECT_NE(Utf8Out(result).find("ファイルを合計 ［  3］個コピーしました。"), std::string::npos)
      << Utf8Out(result);
  EXPECT_EQ(sandbox.ReadFile("OUT/a.txt"), "A\r\n");
  EXPECT_EQ(sandbox.ReadFile("OUT/prog.exe"), "MZ");
  EXPECT_TRUE(sandbox.Exists("a.txt"));
}

// Tags of a UTF-8 page and of its CP932 form name the same Japanese files.
TEST(Hxmove, TagsInUtf8AndShiftJisPages) {
  const std::string page = "メモ <日本語.txt> の一覧\r\n<資料.txt>\r\n";
  // The same text once as UTF-8 and once as CP932, with no encoding setting, so the encoding has
  // to be detected from the bytes.
  for (const std::string& form : {page, Sjis(page)}) {
    // A new sandbox per form, so that files copied by the first run cannot satisfy the checks of
    // the second.
    Sandbox sandbox;
    sandbox.MakeDir("OUT");
    sandbox.WriteFile("日本語.txt", "one\r\n");
    sandbox.WriteFile("資料.txt", "two\r\n");
    sandbox.WriteFile("tags.hpt", form);
    RunResult result = CopyAtOnce(sandbox);
    EXPECT_EQ(result.status, 0) << Utf8Out(result);
    EXPECT_NE(Utf8Out(result).find("ファイルを合計 ［  2］個コピーしました。"), std::string::npos)
        << Utf8Out(result);
    EXPECT_EQ(sandbox.ReadFile("OUT/日本語.txt"), "one\r\n");
    EXPECT_EQ(sandbox.ReadFile("OUT/資料.txt"), "two\r\n");
  }
}

// UTF-16 bytes of a text, little- or big-endian, after its byte-order mark.
std::string Utf16(const std::u16string& text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    // Each 16-bit unit is split into two bytes: 日 is U+65E5, written 65 E5 in big-endian order and
    // E5 65 in little-endian.
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// EUC-JP and UTF-16 tag pages are read through UTF-8, as every page is: their
// Japanese tags name the files a UTF-8 page's would.
TEST(Hxmove, TagsInEucJpAndUtf16Pages) {
  // The EUC-JP case below spells out this same text byte by byte, so a change here needs the same
  // change there.
  const std::u16string page = u"メモ <日本語.txt> の一覧\r\n<資料.txt>\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      // メモ <日本語.txt> の一覧 / <資料.txt>
      {"EUC-JP",
       "\xA5\xE1\xA5\xE2 <\xC6\xFC\xCB\xDC\xB8\xEC.txt> \xA4\xCE\xB0\xEC\xCD\xF7\r\n"
       "<\xBB\xF1\xCE\xC1.txt>\r\n"},
      {"UTF-16LE", Utf16(page, false)},
      {"UTF-16BE", Utf16(page, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox sandbox;
    sandbox.MakeDir("OUT");
    sandbox.WriteFile("日本語.txt", "one\r\n");
    sandbox.WriteFile("資料.txt", "two\r\n");
    sandbox.WriteFile("tags.hpt", c.bytes);
    RunResult result = CopyAtOnce(sandbox);
    EXPECT_EQ(result.status, 0) << Utf8Out(result);
    EXPECT_NE(Utf8Out(result).find("ファイルを合計 ［  2］個コピーしました。"), std::string::npos)
        << Utf8Out(result);
    EXPECT_EQ(sandbox.ReadFile("OUT/日本語.txt"), "one\r\n");
    EXPECT_EQ(sandbox.ReadFile("OUT/資料.txt"), "two\r\n");
  }
}

// encoding=sjis takes the UTF-8 page as Shift-JIS: its tag then names
// another file, which is missing, and the copy fails.
TEST(Hxmove, EncodingSettingOverridesTheDetection) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("日本語.txt", "one\r\n");
  sandbox.WriteFile("tags.hpt", "<日本語.txt>\r\n");
  // With HXNAV not given by the test, this file in the home folder is the default configuration.
  // hxmove reads the encoding choice from it before it opens the tag page.
  sandbox.WriteFile("hxnav.ini", "encoding=sjis\r\n");
  RunResult result = CopyAtOnce(sandbox);
  EXPECT_EQ(result.status, 2) << Utf8Out(result);
  EXPECT_FALSE(sandbox.Exists("OUT/日本語.txt"));
  // Only the setting changes between the two runs. The page and the file stay as they were, so the
  // success that follows shows that the first failure came from the setting.
  sandbox.WriteFile("hxnav.ini", "encoding=auto\r\n");
  result = CopyAtOnce(sandbox);
  EXPECT_EQ(result.status, 0) << Utf8Out(result);
  EXPECT_EQ(sandbox.ReadFile("OUT/日本語.txt"), "one\r\n");
}

TEST(Hxmove, LimitOf500Tags) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  std::string tags;
  // The bound is inclusive: 501 files and tags, t0 to t500, one more than a run handles.
  for (int i = 0; i <= 500; ++i) {
    sandbox.WriteFile("t" + std::to_string(i) + ".txt", "");
    tags += "<t" + std::to_string(i) + ".txt>\n";
  }
  sandbox.WriteFile("tags.hpt", tags);
  RunResult result = RunProgram(Program("hxmove"), {"tags.hpt", "OUT", "x", "y"}, sandbox.Env(),
                                sandbox.root(), "", 120000);
  EXPECT_EQ(result.status, 0);
  std::string out = Utf8Out(result);
  size_t limit = out.find("一度に扱える最大数［500］を超えたので中止します。");
  ASSERT_NE(limit, std::string::npos) << out.substr(out.size() - 300);
  // Searching from `limit` onwards checks the order as well: the notice comes first, then the
  // summary. Reaching the limit leaves the loop normally, so the status stays 0.
  EXPECT_NE(out.find("ファイルを合計 ［500］個コピーしました。", limit), std::string::npos);
  // Counting starts at t0, so t499 is the 500th tag and the last one copied; t500 would be the
  // 501st.
  EXPECT_TRUE(sandbox.Exists("OUT/t499.txt"));
  EXPECT_FALSE(sandbox.Exists("OUT/t500.txt"));
}

TEST(Hxmove, FailedCopyEndsWithStatus2) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("c.txt", "C");
  // The middle tag has leading spaces and a trailing note. The error message shows the name with
  // its leading spaces and without the note.
  sandbox.WriteFile("tags.hpt", "<a.txt>\n<  missing.txt note>\n<c.txt>\n");
  RunResult result = CopyAtOnce(sandbox);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(Utf8Out(result).find("\a   missing.txt をコピー中にエラーが起きました！"),
            std::string::npos)
      << Utf8Out(result);
  // A failed copy ends the run at that tag: what was copied before it stays, and c.txt after it is
  // not reached.
  EXPECT_TRUE(sandbox.Exists("OUT/a.txt"));
  EXPECT_FALSE(sandbox.Exists("OUT/c.txt"));
}

TEST(Hxmove, NamesTheInterpreterWouldSplitAreRefused) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("b.txt", "B");
  // None of the first three names is a file that exists, so CommandWord has no quoted form to
  // offer and they are refused. A refused tag is skipped, not counted, and does not end the run:
  // only b.txt is copied, with status 0.
  sandbox.WriteFile("tags.hpt", "<a.txt|del b.txt>\n<x<a.txt>\n<a.txt\tb.txt>\n<b.txt>\n");
  RunResult result = CopyAtOnce(sandbox);
  EXPECT_EQ(result.status, 0);
  std::string out = Utf8Out(result);
  EXPECT_NE(out.find("a.txt|del holds a pipe, redirection or control character: not copied."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("ファイルを合計 ［  1］個コピーしました。"), std::string::npos) << out;
  // The first tag would have deleted this file had its text after the pipe run as a command.
  EXPECT_TRUE(sandbox.Exists("b.txt"));
  EXPECT_TRUE(sandbox.Exists("OUT/b.txt"));
  EXPECT_FALSE(sandbox.Exists("OUT/a.txt"));
  EXPECT_FALSE(sandbox.Exists("a.txt\tb.txt"));
}

TEST(Hxmove, DestinationWithRedirectionCopiesNothing) {
  Sandbox sandbox;
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("tags.hpt", "<a.txt>\n");
  // The destination is checked once, after the page has opened and before any COPY. A bad one
  // gives status 2, the same as a failed copy.
  RunResult result = RunProgram(Program("hxmove"), {"tags.hpt", "OUT>x.txt", "x", "y"},
                                sandbox.Env(), sandbox.root());
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(Utf8Out(result).find("The destination [OUT>x.txt]"), std::string::npos);
  // Either file would betray a command that got through: x.txt from the redirected output, OUT as
  // the copy itself, since no such folder was made.
  EXPECT_FALSE(sandbox.Exists("x.txt"));
  EXPECT_FALSE(sandbox.Exists("OUT"));
}

TEST(Hxmove, MissingTagPage) {
  Sandbox sandbox;
  // The sandbox has no tags.hpt. Status 1 is kept for a page that cannot be opened, apart from the
  // 2 of a failed copy.
  RunResult result = CopyAtOnce(sandbox);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(Utf8Out(result).find("参照用の tags.hpt がオープンできません！"), std::string::npos);
}

// hxmove on a terminal, answering its confirmation.
struct Answered {
  // Not a status hxmove returns, so a run whose end is never seen fails the caller's check.
  int status = -1;
  std::string screen;
};

Answered RunAnswering(const Sandbox& sandbox, const std::vector<std::string>& args,
                      const std::string& question, const std::string& key,
                      const std::vector<std::string>& env = {}) {
  Answered answered;
  PtySession pty;
  // EXPECT and not ASSERT throughout: a fatal assertion returns without a value, which a function
  // returning Answered cannot do.
  EXPECT_TRUE(
      pty.Start(Program("hxmove"), args, env.empty() ? sandbox.Env() : env, sandbox.root()));
  // The key is sent only once the question is on the screen, so that it answers this question and
  // is not typed before the program reads.
  EXPECT_TRUE(pty.WaitForText(question)) << pty.Screen();
  pty.Send(key);
  EXPECT_TRUE(pty.WaitExit(20000, &answered.status)) << pty.Screen();
  // Taken after the exit, so the screen also holds the closing messages.
  answered.screen = pty.Screen();
  return answered;
}

// These must match the questions hxmove prints; if the wording changes in one place only,
// WaitForText fails.
constexpr char kCopyQuestion[] = "コピーモードで実行してみますか？ Yes or No:";
constexpr char kMoveQuestion[] = "始めますか Yes or No:";

TEST(HxmoveTerminal, CopyConfirmedCopiesTheTaggedFiles) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("b.txt", "B");
  sandbox.WriteFile("readme", "R");
  // Two of these lines are buttons that count. "memo" is dropped from the second tag, and
  // <readme>, a name without an extension, is neither copied nor counted although the file exists.
  sandbox.WriteFile("tags.hpt", "<a.txt>\r\n<b.txt memo>\r\n<readme>\r\nno button\r\n");
  Answered run = RunAnswering(sandbox, {"tags.hpt", "OUT"}, kCopyQuestion, "y");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.screen.find("Copy files in the [tags.hpt] to [OUT]."), std::string::npos);
  EXPECT_NE(run.screen.find("ファイルを合計 ［  2］個コピーしました。"), std::string::npos)
      << run.screen;
  EXPECT_EQ(sandbox.ReadFile("OUT/a.txt"), "A");
  EXPECT_EQ(sandbox.ReadFile("OUT/b.txt"), "B");
  EXPECT_FALSE(sandbox.Exists("OUT/readme"));
  EXPECT_TRUE(sandbox.Exists("a.txt"));
}

TEST(HxmoveTerminal, RefusedConfirmationTouchesNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* question;
    std::string key;
  };
  // Only Y or y means yes. Enter is tried in both modes to show that it does not stand for yes.
  // Declining is no error, so the status is 0.
  const std::vector<Case> cases = {
      {{"tags.hpt", "OUT"}, kCopyQuestion, "n"},
      {{"tags.hpt", "OUT"}, kCopyQuestion, std::string(keys::kEnter)},
      {{"tags.hpt", "OUT", "/go"}, kMoveQuestion, "n"},
      {{"tags.hpt", "OUT", "/go"}, kMoveQuestion, std::string(keys::kEnter)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() == 2 ? "copy" : "move");
    Sandbox sandbox;
    sandbox.MakeDir("OUT");
    sandbox.WriteFile("a.txt", "A");
    sandbox.WriteFile("tags.hpt", "<a.txt>\n");
    Answered run = RunAnswering(sandbox, c.args, c.question, c.key);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.screen.find("処理は実行されませんでした。"), std::string::npos) << run.screen;
    EXPECT_TRUE(sandbox.Exists("a.txt"));
    EXPECT_FALSE(sandbox.Exists("OUT/a.txt"));
  }
}

TEST(HxmoveTerminal, MoveSkipsANameMovedBeforeInAnyCase) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("A.TXT", "A");
  // Sources are deleted only after the last copy, so A.TXT is still there when the second tag is
  // read. It is the case-blind comparison with the names already moved that skips it and keeps the
  // count at 1.
  sandbox.WriteFile("tags.hpt", "<A.TXT>\n<a.txt>\n");
  // Any third word selects move mode.
  Answered run = RunAnswering(sandbox, {"tags.hpt", "OUT", "now"}, kMoveQuestion, "Y");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.screen.find("Move files in the [tags.hpt] to [OUT]."), std::string::npos);
  EXPECT_NE(run.screen.find("ファイルを合計［  1］個 移動 しました。"), std::string::npos)
      << run.screen;
  EXPECT_EQ(sandbox.ReadFile("OUT/A.TXT"), "A");
  EXPECT_FALSE(sandbox.Exists("A.TXT"));
}

TEST(HxmoveTerminal, FailedCopyInMoveModeDeletesNothing) {
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("c.txt", "C");
  sandbox.WriteFile("tags.hpt", "<a.txt>\n<missing.txt>\n<c.txt>\n");
  Answered run = RunAnswering(sandbox, {"tags.hpt", "OUT", "/go"}, kMoveQuestion, "y");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(sandbox.Exists("OUT/a.txt"));
  // The move of the first tag is still completed: before returning 2, the run deletes the sources
  // queued so far whose content is at the destination. Only c.txt, after the failure, is left
  // untouched.
  EXPECT_FALSE(sandbox.Exists("a.txt"));
  EXPECT_TRUE(sandbox.Exists("c.txt"));
  EXPECT_FALSE(sandbox.Exists("OUT/c.txt"));
}

TEST(HxmoveTerminal, CopyReportedButAbsentDeletesNothing) {
  // An interpreter that answers every command with success and does nothing.
  Sandbox sandbox;
  sandbox.MakeDir("OUT");
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("tags.hpt", "<a.txt>\n");
  sandbox.WriteFile("bin/yes.sh", "#!/bin/sh\nexit 0\n");
  // The script is started as a program through COMSPEC, so it needs execute permission.
  chmod(sandbox.Path("bin/yes.sh").c_str(), 0755);
  Answered run = RunAnswering(sandbox, {"tags.hpt", "OUT", "/go"}, kMoveQuestion, "y",
                              sandbox.Env({"COMSPEC=" + sandbox.Path("bin/yes.sh")}));
  // The interpreter's 0 is not enough: CheckCopy finds nothing at OUT\a.txt, and the tag is
  // treated as a failed copy before its source is queued for deletion.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.screen.find("a.txt をコピー中にエラーが起きました！"), std::string::npos)
      << run.screen;
  EXPECT_EQ(sandbox.ReadFile("a.txt"), "A");
}

TEST(HxmoveTerminal, MoveOntoItselfKeepsTheSource) {
  // An interpreter whose COPY onto the same file succeeds must not lead to
  // the only copy being deleted.
  Sandbox sandbox;
  sandbox.WriteFile("a.txt", "A");
  sandbox.WriteFile("tags.hpt", "<a.txt>\n");
  sandbox.WriteFile("bin/yes.sh", "#!/bin/sh\nexit 0\n");
  chmod(sandbox.Path("bin/yes.sh").c_str(), 0755);
  // "C:\" is the sandbox root, where a.txt already lies, so the landing path is the source itself
  // and CheckCopy answers kOwnSource.
  Answered run = RunAnswering(sandbox, {"tags.hpt", "C:\\", "/go"}, kMoveQuestion, "y",
                              sandbox.Env({"COMSPEC=" + sandbox.Path("bin/yes.sh")}));
  // Unlike a missing copy, this does not stop the run: the tag gets the error message, its source
  // is not queued for deletion, and the status stays 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.screen.find("Error while moving a.txt."), std::string::npos) << run.screen;
  EXPECT_EQ(sandbox.ReadFile("a.txt"), "A");
}

}  // namespace
}  // namespace hx::test
