// End-to-end runs of the real hxfk under a pseudo-terminal, with the
// confirmation keys typed as a user would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

constexpr const char* kAnswerLine = "---------- Yes or No ?:";
constexpr const char* kHitAnyKey = "-----Hit any key :";

class HxfkRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // A viewer that cannot be started lets a test look at the result page
    // before anything else runs.
    box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n");
    box_.MakeDir("DOC");
  }

  // Starts hxfk in C:\DOC (a new session each time) and waits for the question.
  void Start(const std::vector<std::string>& args) {
    pty_ = std::make_unique<PtySession>();
    ASSERT_TRUE(pty_->Start(Program("hxfk"), args, box_.Env(), box_.Path("DOC")));
    ASSERT_TRUE(pty_->WaitForText(kAnswerLine)) << pty_->Screen();
  }
  bool Shows(const std::string& text) { return pty_->Screen().find(text) != std::string::npos; }

  // Answers yes and waits until the run hands over (here: fails to start the
  // viewer) and ends.
  void ConfirmUntilViewer() {
    pty_->Send("y");
    ASSERT_TRUE(pty_->WaitForText("Can't execute [noviewer.exe].")) << pty_->Screen();
    pty_->Send(" ");
    ASSERT_TRUE(pty_->WaitExit());
  }

  // Answers yes and waits for a report.
  void ConfirmUntilReport(const std::string& report) {
    pty_->Send("y");
    ASSERT_TRUE(pty_->WaitForText(report)) << pty_->Screen();
    ASSERT_TRUE(pty_->WaitForText(kHitAnyKey)) << pty_->Screen();
    pty_->Send(" ");
    ASSERT_TRUE(pty_->WaitExit());
  }

  std::string Result() { return box_.ReadFile("DOC/hxfk.hpt"); }
  // The names of hidden files in DOC (a temporary page left behind).
  std::string HiddenLeftovers() {
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(box_.Path("DOC"))) {
      if (e.path().filename().string()[0] == '.') names += e.path().filename().string() + " ";
    }
    return names;
  }

  Sandbox box_;
  std::unique_ptr<PtySession> pty_ = std::make_unique<PtySession>();
};

TEST_F(HxfkRun, NoArgumentListsEveryFileWithFirstLines) {
  box_.WriteFile("DOC/a.txt", "First of a\r\nsecond\r\n");
  box_.WriteFile("DOC/README", "readme\n");
  box_.WriteFile("DOC/empty.txt", "");
  box_.WriteFile("DOC/short.txt", "no line end");
  box_.WriteFile("DOC/hxtree.hpt", "listing\r\n");
  box_.WriteFile("DOC/.hidden", "hidden\r\n");
  box_.MakeDir("DOC/sub");
  Start({});
  EXPECT_TRUE(Shows("ディレクトリのファイル一覧を\n hxfk.hpt に出力しますか？")) << pty_->Screen();
  ConfirmUntilViewer();
  // Name order; no directories, no hidden files; README gets a dot.
  EXPECT_EQ(Result(),
            "*.*\r\n"
            "<README.> readme\r\n"
            "<a.txt> First of a\r\n"
            "<empty.txt> ---No first line !!\r\n"
            "<hxtree.hpt> listing\r\n"
            "<short.txt> no line en\r\n");
}

TEST_F(HxfkRun, ListingLeavesOutTheReferencePageWhenNamed) {
  box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\nhxfk=HXTREE.HPT\r\n");
  box_.WriteFile("DOC/a.txt", "a\r\n");
  box_.WriteFile("DOC/hxtree.hpt", "listing\r\n");
  Start({});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), "*.*\r\n<a.txt> a\r\n");
}

TEST_F(HxfkRun, PathWordListsADirectory) {
  box_.WriteFile("MEMO/one.txt", "one\r\n");
  box_.WriteFile("MEMO/two.doc", "two\r\n");
  struct Case {
    std::string word, question, result;
  } cases[] = {
      {"C:\\MEMO\\", "C:\\MEMO\\ のファイル一覧を C:\\DOC\\hxfk.hpt に出力しますか？",
       "C:\\MEMO\\*.*\r\n<C:\\MEMO\\one.txt> one\r\n<C:\\MEMO\\two.doc> two\r\n"},
      {"C:\\MEMO\\*.TXT", "C:\\MEMO\\ のファイル一覧を C:\\DOC\\hxfk.hpt に出力しますか？",
       "C:\\MEMO\\*.TXT\r\n<C:\\MEMO\\one.txt> one\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Start({c.word, "/W"});
    EXPECT_TRUE(Shows(c.question)) << pty_->Screen();
    ConfirmUntilViewer();
    EXPECT_EQ(Result(), c.result);
  }
}

TEST_F(HxfkRun, HelpAsksNothing) {
  box_.WriteFile("DOC/a.txt", "a\r\n");
  ASSERT_TRUE(pty_->Start(Program("hxfk"), {"key", "/?", "/F\\x"}, box_.Env(), box_.Path("DOC")));
  int status = -1;
  ASSERT_TRUE(pty_->WaitExit(5000, &status));
  EXPECT_EQ(status, 0);
  std::string screen = pty_->Screen();
  EXPECT_NE(screen.find("------------------------------------- Hxfk help\n"
                        "hxfk [key] [/R] [/F] [/W] [/V] [/?]\n"
                        " key    key_word or path or None\n"
                        " /R     Reference file name\n"
                        " /F     File name to be searched\n"
                        " /W     Pickup key words and after\n"
                        " /V     Pickup lines including key word\n"
                        "\n"
                        "--------------------------------------- Hxfk help"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("Yes or No"), std::string::npos);
  EXPECT_FALSE(box_.Exists("DOC/hxfk.hpt"));
}

TEST_F(HxfkRun, AnswerNoWritesNothing) {
  box_.WriteFile("DOC/a.txt", "a\r\n");
  Start({});
  pty_->Send("N");
  ASSERT_TRUE(pty_->WaitExit());
  EXPECT_FALSE(box_.Exists("DOC/hxfk.hpt"));
}

TEST_F(HxfkRun, PickupModesInOneFile) {
  box_.WriteFile("DOC/memo.txt",
                 "Memo title line\r\nnothing\r\nbuy milk, more milk\r\nMILK again\r\n");
  struct Case {
    std::string option, result;
  } cases[] = {
      {"", "milk\r\n<C:\\DOC\\memo.txt -\\2> Memo title line\r\n"},
      {"/W",
       "milk\r\n<C:\\DOC\\memo.txt -\\2> milk, more milk\r\n<C:\\DOC\\memo.txt -\\3> MILK "
       "again\r\n"},
      {"/v",
       "milk\r\n<C:\\DOC\\memo.txt -\\2> buy milk, more milk\r\n"
       "<C:\\DOC\\memo.txt -\\3> MILK again\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::vector<std::string> args = {"milk", "/Fmemo.txt"};
    if (!c.option.empty()) args.push_back(c.option);
    Start(args);
    EXPECT_TRUE(
        Shows("C:\\DOC\\memo.txt 内の milk を探して\n"
              " C:\\DOC\\hxfk.hpt に一覧を出力しますか？"))
        << pty_->Screen();
    ConfirmUntilViewer();
    EXPECT_EQ(Result(), c.result);
  }
}

TEST_F(HxfkRun, FilePatternIsSearched) {
  box_.WriteFile("DOC/a.txt", "Title a\r\nno\r\nthe key\r\n");
  box_.WriteFile("DOC/b.txt", "nothing\r\n");
  box_.WriteFile("DOC/c.doc", "key\r\n");
  Start({"KEY", "/F*.txt"});
  EXPECT_TRUE(Shows("C:\\DOC\\*.txt 内の KEY を探して\n C:\\DOC\\hxfk.hpt に一覧を出力しますか？"))
      << pty_->Screen();
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), "KEY\r\n<C:\\DOC\\a.txt -\\2> Title a\r\n");
}

TEST_F(HxfkRun, ReferencePageOfADirectoryListing) {
  // The layout the directory tree lister writes: an empty line, a heading,
  // then one button per file.
  box_.WriteFile("DOC/hxtree.hpt",
                 "\r\n----------C:\\DOC\\\r\n"
                 "      0k< first.txt >\r\n"
                 "      0k< second.txt >\r\n"
                 "      0k< hxtree.hpt >\r\n"
                 "\r\n.---------C:\\DOC\\SUB\\\r\n"
                 "      0k< C:\\DOC\\SUB\\third.txt >\r\n");
  box_.WriteFile("DOC/first.txt", "Key on the first line\r\n");
  box_.WriteFile("DOC/second.txt", "no hit here\r\n");
  box_.WriteFile("DOC/SUB/third.txt", "Third\r\n\r\nthe KEY\r\n");
  Start({"key"});
  EXPECT_TRUE(
      Shows("C:\\DOC\\hxtree.hpt を参照し-key-を探して\n"
            " C:\\DOC\\hxfk.hpt に出力しますか？"))
      << pty_->Screen();
  ConfirmUntilViewer();
  EXPECT_EQ(Result(),
            "key\r\n"
            "<first.txt -\\0> Key on the first line\r\n"
            "<C:\\DOC\\SUB\\third.txt -\\2> Third\r\n");
  // One progress mark per searched file.
  EXPECT_TRUE(Shows("....")) << pty_->Screen();
}

TEST_F(HxfkRun, JapaneseKeyAndButtonCharacters) {
  // The button characters of /B hold for the reference page as well.
  box_.WriteFile("DOC/hxtree.hpt", "< a.txt >\r\n[ jp.txt ]\r\n");
  box_.WriteFile("DOC/jp.txt", Sjis("一行目\r\n日本\r\n日本語の行\r\n"));
  Start({"日本語", "/B[]", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), Sjis("日本語\r\n[jp.txt -\\2] 日本語の行\r\n"));
}

TEST_F(HxfkRun, KeywordMatchesWholeCharactersOnly) {
  // 許 (0x8B 0x96) stands as bytes inside ル名 (0x83 0x8B 0x96 0xBC), and
  // "a" as the second byte of ア (0x83 0x41): neither line is a hit.
  box_.WriteFile("DOC/jp.txt", Sjis("ファイル名\r\n許可\r\nア\r\nアa\r\n"));
  Start({"許", "/Fjp.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), Sjis("許\r\n<C:\\DOC\\jp.txt -\\1> 許可\r\n"));
  Start({"A", "/Fjp.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), Sjis("A\r\n<C:\\DOC\\jp.txt -\\3> アa\r\n"));
}

// Each file is searched in its own encoding: a Japanese manual page as UTF-8
// and as CP932 gives the same hits. Every hit has a CP932 form, so the
// result page is Shift-JIS.
TEST_F(HxfkRun, KeywordFoundInUtf8AndShiftJisFilesAlike) {
  const std::string text = Fixture("manpage_ls_ja.txt");
  box_.WriteFile("DOC/u.txt", text);
  box_.WriteFile("DOC/s.txt", Sjis(text));
  Start({"表示", "/F*.txt", "/V"});
  ConfirmUntilViewer();
  const std::string page = Utf8(Result());
  std::vector<std::string> utf8_hits, sjis_hits;
  for (size_t at = 0, end; (end = page.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = page.substr(at, end - at);
    if (line.starts_with("<C:\\DOC\\u.txt")) utf8_hits.push_back(line.substr(15));
    if (line.starts_with("<C:\\DOC\\s.txt")) sjis_hits.push_back(line.substr(15));
  }
  EXPECT_GE(utf8_hits.size(), 5u) << page;
  EXPECT_EQ(utf8_hits, sjis_hits) << page;
  EXPECT_EQ(Sjis(page), Result());  // the page itself is Shift-JIS
}

// The same text in all four encodings gives the same hits: the same line
// numbers and the same text on the (Shift-JIS) result page.
TEST_F(HxfkRun, EveryEncodingGivesTheSameHits) {
  const std::pair<const char*, const char*> forms[] = {{"u.txt", "manpage_ls_ja.txt"},
                                                       {"s.txt", "manpage_ls_ja.sjis.txt"},
                                                       {"e.txt", "manpage_ls_ja.euc-jp.txt"},
                                                       {"w.txt", "manpage_ls_ja.utf-16.txt"}};
  for (const auto& [name, fixture] : forms)
    box_.WriteFile(std::string("DOC/") + name, Fixture(fixture));
  Start({"ディレクトリ", "/F*.txt", "/V"});
  ConfirmUntilViewer();
  const std::string page = Result();
  std::vector<std::string> hits[4];
  for (size_t at = 0, end; (end = page.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = page.substr(at, end - at);
    for (int k = 0; k < 4; ++k)
      if (line.starts_with(std::string("<C:\\DOC\\") + forms[k].first))
        hits[k].push_back(line.substr(15));
  }
  EXPECT_GE(hits[0].size(), 2u) << page;
  for (int k = 1; k < 4; ++k) EXPECT_EQ(hits[k], hits[0]) << forms[k].first << "\n" << page;
  EXPECT_EQ(Sjis(Utf8(page)), page);  // the page is Shift-JIS
}

// Files an earlier detection misread: UTF-8 with one Latin-1 byte, and
// Shift-JIS whose half-width kana pairs are also two-byte UTF-8.
TEST_F(HxfkRun, DetectionFindsWhatTheFileHolds) {
  box_.WriteFile("DOC/memo.txt", "日本語のメモです。検索キーはここ。\ncaf\xE9 au lait\n");
  box_.WriteFile("DOC/kana.txt", "\xC5\xB6\xC6\xBC\r\n");  // ﾅｶﾆｼ
  Start({"検索キー", "/Fmemo.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Utf8(Result()),
            "検索キー\r\n<C:\\DOC\\memo.txt -\\0> 日本語のメモです。検索キーはここ。\r\n");
  Start({"ﾆ", "/Fkana.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), "\xC6\r\n<C:\\DOC\\kana.txt -\\0> \xC5\xB6\xC6\xBC\r\n");
}

// A keyword with a character CP932 folds into another finds it as the
// viewer does: 〜 (U+301C) finds the pair 81 60 in a Shift-JIS file and, in
// a UTF-8 file, both characters that pair stands for (〜 and ～); so does ¢
// (¢ and ￠, two bytes and three); ¥ finds no backslash.
TEST_F(HxfkRun, CharactersCp932FoldsAreFoundAsTyped) {
  box_.WriteFile("DOC/s.txt", Sjis("一\r\nwave ～ dash\r\n"));
  box_.WriteFile("DOC/u.txt",
                 "日本\r\nfull ～\r\nwave 〜 dash\r\na \\ b\r\nyen ¥\r\n5￠ or 5¢\r\n");
  Start({"〜", "/F*.txt", "/V"});
  ConfirmUntilViewer();
  const std::string page = Result();  // UTF-8: 〜 has no CP932 form of its own
  EXPECT_NE(page.find("<C:\\DOC\\s.txt -\\1> wave ～ dash"), std::string::npos) << page;
  EXPECT_NE(page.find("<C:\\DOC\\u.txt -\\1> full ～"), std::string::npos) << page;
  EXPECT_NE(page.find("<C:\\DOC\\u.txt -\\2> wave 〜 dash"), std::string::npos) << page;
  EXPECT_EQ(page.find("u.txt -\\3>"), std::string::npos) << page;
  for (const char* cent : {"¢", "￠"}) {
    SCOPED_TRACE(cent);
    Start({cent, "/Fu.txt", "/V"});
    ConfirmUntilViewer();
    EXPECT_NE(Result().find("<C:\\DOC\\u.txt -\\5> 5￠ or 5¢"), std::string::npos) << Result();
  }
  Start({"¥", "/Fu.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_NE(Result().find("u.txt -\\4>"), std::string::npos) << Result();
  EXPECT_EQ(Result().find("u.txt -\\3>"), std::string::npos) << Result();
}

// A byte-order mark is no text of the first line: neither a hit line nor a
// listing shows it, and the page stays Shift-JIS.
TEST_F(HxfkRun, ByteOrderMarkNeverEntersThePage) {
  box_.WriteFile("DOC/bom.txt",
                 "\xEF\xBB\xBF"
                 "BOM 付きのメモ\r\n");
  Start({"BOM", "/Fbom.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), Sjis("BOM\r\n<C:\\DOC\\bom.txt -\\0> BOM 付きのメモ\r\n"));
  std::remove(box_.Path("DOC/hxfk.hpt").c_str());
  Start({"/Fbom.txt"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), Sjis("*.*\r\n<C:\\DOC\\bom.txt> BOM 付きのメモ\r\n"));
}

// In UTF-8 a hit ends only where a cluster does: "cafe" with a combining
// accent on its e is no hit, neither on a short line nor where the accent
// begins the next block the scanner reads (128 KiB into the file), nor where
// that block end cuts the accent's two bytes apart. The 日 makes the file
// UTF-8: two-byte sequences alone could be Shift-JIS kana.
TEST_F(HxfkRun, Utf8HitsEndOnClusterBoundaries) {
  const std::string head = "un cafe\u0301 ici \u65E5\r\nplain cafe here\r\n";
  for (size_t accent_bytes_before_the_end : {0, 1}) {
    SCOPED_TRACE(accent_bytes_before_the_end);
    const std::string fill(128 * 1024 - head.size() - 4 - accent_bytes_before_the_end, 'x');
    box_.WriteFile("DOC/c.txt", head + fill + "cafe\u0301\r\nlast cafe\r\n");
    Start({"cafe", "/Fc.txt", "/V"});
    ConfirmUntilViewer();
    EXPECT_EQ(Result(),
              "cafe\r\n<C:\\DOC\\c.txt -\\1> plain cafe here\r\n"
              "<C:\\DOC\\c.txt -\\3> last cafe\r\n");
  }
}

// Nor does a hit start inside a cluster: a keyword that is the second part
// of one (a skin tone, the second letter of a flag, a combining accent) is no
// hit there, also where the first block the scanner reads ends right after
// the cluster, so that only the keyword's bytes would be carried into the
// next. The keyword at the start of a later line is the one hit.
TEST_F(HxfkRun, Utf8HitsStartOnClusterBoundariesAtABlockEnd) {
  struct Case {
    const char* what;
    std::string cluster;
    std::string keyword;
  };
  const std::vector<Case> cases = {
      {"skin tone after its emoji", "\U0001F44D\U0001F3FD", "\U0001F3FD"},
      {"second letter of a flag", "\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5", "\U0001F1F5"},
      {"combining accent", "e\u0301", "\u0301"},
  };
  const std::string head = "ligne \u00E9\u65E5\r\n";  // UTF-8 from the first bytes on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string fill(128 * 1024 - head.size() - 2 - c.cluster.size(), 'x');
    box_.WriteFile("DOC/edge.txt",
                   head + fill + "\r\n" + c.cluster + "\r\n" + c.keyword + " alone\r\n");
    // First line by default, the hit on with /W, the whole line with /V.
    const std::string alone = c.keyword + " alone\r\n";
    for (const auto& [pickup, hit] : std::vector<std::pair<std::string, std::string>>{
             {"", head}, {"/W", alone}, {"/V", alone}}) {
      SCOPED_TRACE(pickup);
      std::vector<std::string> args = {c.keyword, "/Fedge.txt"};
      if (!pickup.empty()) args.push_back(pickup);
      Start(args);
      ConfirmUntilViewer();
      EXPECT_EQ(Result(), c.keyword + "\r\n<C:\\DOC\\edge.txt -\\3> " + hit);
    }
  }
}

// A hit line CP932 cannot hold makes the result page UTF-8, the Shift-JIS
// hits converted.
TEST_F(HxfkRun, HitWithoutACp932FormMakesTheResultUtf8) {
  box_.WriteFile("DOC/a.txt", Sjis("メモ 一\r\n"));
  box_.WriteFile("DOC/b.txt", "メモ 한국어\r\n");
  Start({"メモ", "/Fa.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), Sjis("メモ\r\n<C:\\DOC\\a.txt -\\0> メモ 一\r\n"));
  Start({"メモ", "/F*.txt", "/V"});
  ConfirmUntilViewer();
  const std::string page = Result();
  EXPECT_TRUE(page.starts_with("メモ\r\n")) << page;
  EXPECT_NE(page.find("<C:\\DOC\\a.txt -\\0> メモ 一\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("<C:\\DOC\\b.txt -\\0> メモ 한국어\r\n"), std::string::npos) << page;
}

TEST_F(HxfkRun, ButtonBytesOutsideAsciiAreEscapedOnAUtf8Page) {
  // Buttons of half-width kana bytes are no UTF-8: a UTF-8 page writes them
  // as the escapes of stray bytes, on the line of every hit.
  box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\nbutton=\xA4\xA5\r\n");
  box_.WriteFile("DOC/b.txt", "メモ 한국어\r\nメモ 二\r\n");
  Start({"メモ", "/Fb.txt", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(),
            "メモ\r\n&#xDCA4;C:\\DOC\\b.txt -\\0&#xDCA5; メモ 한국어\r\n"
            "&#xDCA4;C:\\DOC\\b.txt -\\1&#xDCA5; メモ 二\r\n");
}

TEST_F(HxfkRun, OptionsWithoutPathAreIgnored) {
  box_.WriteFile("DOC/hxtree.hpt", "< a.txt >\r\n");
  box_.WriteFile("DOC/a.txt", "x key\r\n");
  for (const char* option : {"/F", "/R"}) {
    SCOPED_TRACE(option);
    Start({"key", option});
    EXPECT_TRUE(Shows("C:\\DOC\\hxtree.hpt を参照し-key-を探して")) << pty_->Screen();
    ConfirmUntilViewer();
    EXPECT_EQ(Result(), "key\r\n<a.txt -\\0> x key\r\n");
  }
}

// The configuration is read 127 characters at a time: what follows them on a
// longer line is read as a line of its own, also after a comment.
TEST_F(HxfkRun, ConfigurationLinesAreReadIn127CharacterPieces) {
  box_.WriteFile("DOC/my.hpt", "< a.txt >\r\n");
  box_.WriteFile("DOC/a.txt", "x key\r\n");
  struct Case {
    std::string line;
    std::string reference;
  } cases[] = {
      {";" + std::string(126, 'x') + "hxfk=my.hpt", "my.hpt"},
      {";" + std::string(125, 'x') + "hxfk=my.hpt", "hxtree.hpt"},
      {"hxnav=noviewer.exe" + std::string(109, ' ') + "hxfk=my.hpt", "my.hpt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n" + c.line + "\r\n");
    Start({"key"});
    EXPECT_TRUE(Shows("C:\\DOC\\" + c.reference + " を参照し-key-を探して")) << pty_->Screen();
    pty_->Send("n");
    ASSERT_TRUE(pty_->WaitExit());
  }
}

TEST_F(HxfkRun, FilePathEndsBeforeShiftJisAndCannotBeOpened) {
  box_.WriteFile("DOC/a表.txt", "key\r\n");
  Start({"key", "/Fa表.txt"});
  EXPECT_TRUE(Shows("C:\\DOC\\a 内の key を探して")) << pty_->Screen();
  pty_->Send("y");
  ASSERT_TRUE(pty_->WaitForText("C:\\DOC\\a はオープンできないのでスキップします。Yes or No ?:"))
      << pty_->Screen();
  pty_->Send("n");
  ASSERT_TRUE(pty_->WaitForText("検索中にエラーが起きたので結果は信頼できません。"))
      << pty_->Screen();
  pty_->Send(" ");
  ASSERT_TRUE(pty_->WaitExit());
  EXPECT_EQ(Result(), "key\r\n");
}

TEST_F(HxfkRun, UnreadableFileSkippedOnYes) {
  box_.WriteFile("DOC/hxtree.hpt", "< gone.txt >\r\n< here.txt >\r\n");
  box_.WriteFile("DOC/here.txt", "key\r\n");
  Start({"key"});
  pty_->Send("y");
  ASSERT_TRUE(pty_->WaitForText("gone.txt はオープンできないのでスキップします。"))
      << pty_->Screen();
  pty_->Send("Y");
  ASSERT_TRUE(pty_->WaitForText("Can't execute")) << pty_->Screen();
  pty_->Send(" ");
  ASSERT_TRUE(pty_->WaitExit());
  EXPECT_EQ(Result(), "key\r\n<here.txt -\\0> key\r\n");
}

TEST_F(HxfkRun, FullPathResultNameIsStillAppended) {
  box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\nhxfk.hpt=C:\\OUT.HPT\r\n");
  box_.WriteFile("DOC/a.txt", "key\r\n");
  Start({"key", "/Fa.txt"});
  EXPECT_TRUE(Shows(" C:\\DOC\\C:\\OUT.HPT に一覧を出力しますか？")) << pty_->Screen();
  ConfirmUntilReport("検索中にエラーが起きたので結果は信頼できません。");
  EXPECT_FALSE(box_.Exists("OUT.HPT"));
}

TEST_F(HxfkRun, Reports) {
  box_.WriteFile("DOC/a.txt", "nothing\r\n");
  {
    SCOPED_TRACE("no hit");
    Start({"key", "/Fa.txt"});
    ConfirmUntilReport("キーワードはありませんでした。");
    EXPECT_EQ(Result(), "key\r\n");
  }
  {
    SCOPED_TRACE("no reference page");
    Start({"key"});
    pty_->Send("y");
    ASSERT_TRUE(pty_->WaitForText("参照ファイル C:\\DOC\\hxtree.hpt が見つかりません"))
        << pty_->Screen();
    pty_->Send(" ");
    ASSERT_TRUE(pty_->WaitForText("参照ファイルにボタンがありません。")) << pty_->Screen();
    pty_->Send(" ");
    ASSERT_TRUE(pty_->WaitExit());
  }
  {
    SCOPED_TRACE("no matching file");
    Start({"*.zzz"});
    ConfirmUntilReport(
        "指定のファイルはありません。\n---------- Hit any key :\n"
        "参照ファイルにボタンがありません。");
    // The earlier result page is left as it was.
    EXPECT_EQ(Result(), "key\r\n");
  }
}

}  // namespace
}  // namespace hx::test

namespace hx::test {
namespace {

TEST_F(HxfkRun, CtrlZEndsTheSearchedText) {
  box_.WriteFile("DOC/hxtree.hpt", "< a.bin >\r\n< b.txt >\r\n");
  static constexpr char kBinary[] =
      "bin\0ary\r\n\x1A"
      "key after the end\r\n";
  box_.WriteFile("DOC/a.bin", std::string(kBinary, sizeof kBinary - 1));
  box_.WriteFile("DOC/b.txt", "b\r\n\r\nthe key\x1A key");
  Start({"key", "/V"});
  ConfirmUntilViewer();
  EXPECT_EQ(Result(), "key\r\n<b.txt -\\2> the key\r\n");
}

TEST_F(HxfkRun, FifoAndDeviceAreSkippedWithAMessage) {
  ASSERT_EQ(mkfifo(box_.Path("DOC/pipe.txt").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", box_.Path("DOC/zero.txt").c_str()), 0);
  box_.WriteFile("DOC/real.txt", "key\r\n");
  box_.WriteFile("DOC/hxtree.hpt", "< pipe.txt >\r\n< zero.txt >\r\n< real.txt >\r\n");
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(threads);
    box_.WriteFile("hxnav.ini",
                   "hxnav=noviewer.exe\r\nhxfk_threads=" + std::string(threads) + "\r\n");
    Start({"key"});
    pty_->Send("y");
    for (const char* name : {"pipe.txt", "zero.txt"}) {
      // The screen may wrap the rest of the message.
      ASSERT_TRUE(pty_->WaitForText(std::string(name) + " は通")) << pty_->Screen();
      pty_->Send("y");
    }
    ASSERT_TRUE(pty_->WaitForText("Can't execute")) << pty_->Screen();
    pty_->Send(" ");
    ASSERT_TRUE(pty_->WaitExit());
    EXPECT_EQ(Result(), "key\r\n<real.txt -\\0> key\r\n");
  }
}

TEST_F(HxfkRun, CtrlCEndsALongSearchAndKeepsThePreviousPage) {
  // A file far too large to search in a test's time, sparse so that it
  // costs no disk: only Ctrl+C can end the run.
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(threads);
    // The first run has no page before it: none is left; the second keeps
    // the one there.
    const bool page_before = threads[0] == '4';
    if (page_before) box_.WriteFile("DOC/hxfk.hpt", "old\r\n<old.txt -\\0> old\r\n");
    box_.WriteFile("hxnav.ini",
                   "hxnav=noviewer.exe\r\nhxfk_threads=" + std::string(threads) + "\r\n");
    box_.WriteFile("DOC/small.txt", "key\r\n");
    box_.WriteFile("DOC/endless.txt", "");
    ASSERT_EQ(truncate(box_.Path("DOC/endless.txt").c_str(), 1L << 40), 0);
    box_.WriteFile("DOC/hxtree.hpt", "< small.txt >\r\n< endless.txt >\r\n");
    Start({"key", "/V"});
    pty_->Send("y");
    ASSERT_TRUE(pty_->WaitForText("..")) << pty_->Screen();
    pty_->Send("\x03");
    int status = -1;
    ASSERT_TRUE(pty_->WaitExit(20000, &status)) << pty_->Screen();
    EXPECT_EQ(status, 130);
    if (page_before) {
      EXPECT_EQ(Result(), "old\r\n<old.txt -\\0> old\r\n");
    } else {
      EXPECT_FALSE(box_.Exists("DOC/hxfk.hpt"));
    }
    EXPECT_EQ(HiddenLeftovers(), "");
  }
}

TEST_F(HxfkRun, ManyAndLongNamesAreAllSearched) {
  // More buttons than a 512-name list and a name longer than 64 bytes: none
  // of them is dropped.
  std::string reference, expected = "key\r\n";
  std::string long_name = std::string(90, 'n') + ".txt";
  for (int i = 0; i < 520; ++i) {
    std::string name = "f" + std::to_string(i) + ".txt";
    box_.WriteFile("DOC/" + name, "key\r\n");
    reference += "< " + name + " >\r\n";
    expected += "<" + name + " -\\0> key\r\n";
  }
  box_.WriteFile("DOC/" + long_name, "x\r\nkey\r\n");
  reference += "< " + long_name + " >\r\n";
  expected += "<" + long_name + " -\\1> x\r\n";
  box_.WriteFile("DOC/hxtree.hpt", reference);
  Start({"key"});
  pty_->Send("y");
  ASSERT_TRUE(pty_->WaitForText("Can't execute [noviewer.exe].", 20000)) << pty_->Screen();
  pty_->Send(" ");
  ASSERT_TRUE(pty_->WaitExit());
  EXPECT_EQ(Result(), expected);
}

}  // namespace
}  // namespace hx::test

namespace hx::test {
namespace {

// Runs hxfk in C:\DOC without a terminal, answering yes to every question,
// and returns the result page.
class HxfkBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n");
    box_.MakeDir("DOC");
  }
  RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return RunProgram(Program("hxfk"), args, box_.Env(env), box_.Path("DOC"), "yyyyyyyy");
  }
  std::string Page(const std::vector<std::string>& args, const std::string& threads) {
    RunResult run = Run(args, {"HXFK_THREADS=" + threads});
    EXPECT_EQ(run.status, 0) << run.err;
    return box_.ReadFile("DOC/hxfk.hpt");
  }
  // In each pickup mode: the page of one thread holds at least `lines_min`
  // lines and `shown`, and each count of `threads` writes the same page.
  // The files are those of the reference page, or of `files` (a /F word).
  void ExpectOneThreadPageOnMany(const std::vector<std::string>& threads, long lines_min,
                                 const std::string& shown, const std::string& files = "") {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"key"}, {"key", "/V"}, {"key", "/W"}}) {
      SCOPED_TRACE(args.back());
      if (!files.empty()) args.insert(args.begin() + 1, files);
      std::string one = Page(args, "1");
      EXPECT_GE(std::count(one.begin(), one.end(), '\n'), lines_min);
      EXPECT_NE(one.find(shown), std::string::npos) << one.substr(0, 200);
      for (const std::string& count : threads) {
        SCOPED_TRACE(count);
        EXPECT_TRUE(Page(args, count) == one);
      }
    }
  }
  Sandbox box_;
};

TEST_F(HxfkBatch, ManyThreadsWriteTheOneThreadPage) {
  // Files of every kind in one reference page: many hits, hits across block
  // ends and in lines longer than any buffer, Shift-JIS text, files without
  // hits, a missing file, and one file with far more hit lines than a worker
  // may hold back, early in the list so that the files behind it wait.
  std::string reference;
  std::string wide;
  while (wide.size() < 300000) wide += Sjis("日本語のkeyテキスト");
  for (int i = 0; i < 240; ++i) {
    std::string name = "f" + std::to_string(i) + ".txt";
    std::string text = "title " + std::to_string(i) + "\r\n";
    if (i == 3) {
      for (int k = 0; k < 20000; ++k) text += "line " + std::to_string(k) + " has the KEY\r\n";
    } else if (i % 7 == 0) {
      text += wide + "\r\n" + std::string(i * 1000, 'x') + " key\n";
    } else if (i % 5 != 0) {
      for (int k = 0; k < i; ++k) text += (k % 3 == 0 ? "a key here\r\n" : "nothing\r\n");
    }
    box_.WriteFile("DOC/" + name, text);
    reference += "< " + name + " >\r\n";
  }
  box_.WriteFile("DOC/hxtree.hpt", reference);
  ExpectOneThreadPageOnMany({"2", "8", "33"}, 200, "<f3.txt -\\1> ");
}

TEST_F(HxfkBatch, PatternFilesScannedWhileTheFolderIsReadGiveTheOneThreadPage) {
  // The workers scan a pattern's files in the folder's own order while the
  // folder is still read; the page lists them in name order: names that
  // differ in case only, Shift-JIS and escaped names, files without hits,
  // files with more hit lines than may wait for their turn, and a folder
  // that the pattern matches too.
  std::string many;
  for (int k = 0; k < 4000; ++k) many += "row " + std::to_string(k) + " key\r\n";
  std::vector<std::string> names = {"a.txt", "A.TXT", "表.txt", "한.txt", "\xff.txt"};
  for (int i = 0; i < 700; ++i) names.push_back("p" + std::to_string(i * 389 % 700) + ".txt");
  for (size_t i = 0; i < names.size(); ++i) {
    std::string text = "title " + std::to_string(i) + "\r\n";
    if (i % 50 == 7) {
      text += many;
    } else if (i % 3 != 0) {
      for (size_t k = 0; k < i % 11; ++k) text += "a key " + Sjis("日本") + "\r\n";
    }
    box_.WriteFile("DOC/F/" + names[i], text);
  }
  box_.MakeDir("DOC/F/dir.txt");
  ExpectOneThreadPageOnMany({"2", "16"}, 400, "<C:\\DOC\\F\\A.TXT -\\1> ", "/FC:\\DOC\\F\\*.*");
  ExpectOneThreadPageOnMany({"16"}, 400, "<C:\\DOC\\F\\A.TXT -\\1> ", "/FF\\*.TXT");
  const std::string page = Page({"key", "/V", "/FF\\*.*"}, "16");
  const std::string folder = "<C:\\DOC\\F\\";
  EXPECT_NE(page.find(folder + "&#xDCFF;.txt -\\"), std::string::npos);
  EXPECT_NE(page.find(folder + Sjis("表") + ".txt -\\"), std::string::npos);
  EXPECT_EQ(page.find("dir.txt"), std::string::npos);
  EXPECT_LT(page.find(folder + "A.TXT"), page.find(folder + "p0.txt"));
}

TEST_F(HxfkBatch, FirstHitModeGivesOneLinePerFile) {
  box_.WriteFile("DOC/a.txt", "first\r\nkey one\r\nkey two\r\n");
  box_.WriteFile("DOC/b.txt", "b\r\nKEY\r\n");
  box_.WriteFile("DOC/hxtree.hpt", "< a.txt >\r\n< b.txt >\r\n");
  EXPECT_EQ(Page({"key"}, "4"), "key\r\n<a.txt -\\1> first\r\n<b.txt -\\1> b\r\n");
}

TEST_F(HxfkBatch, FirstHitModeShowsTheFirstLineOfAHitInALaterBlock) {
  // The first line is read with the first block; the hit comes blocks
  // later, when that block has long been read over.
  const std::string filler(300 * 1024 / 40, 'x');
  std::string lines;
  for (size_t i = 0; i < 40; ++i) lines += filler + "\r\n";
  box_.WriteFile("DOC/sjis.txt", Sjis("表題の行\r\n") + lines + "the key\r\n");
  box_.WriteFile("DOC/utf8.txt", "表題の行\r\n" + lines + "the key\r\n");
  box_.WriteFile("DOC/none.txt", "no hit\r\n" + lines);
  box_.WriteFile("DOC/hxtree.hpt", "< sjis.txt >\r\n< none.txt >\r\n< utf8.txt >\r\n");
  // The page stays Shift-JIS: the UTF-8 line fits it.
  EXPECT_EQ(Page({"key"}, "1"), "key\r\n<sjis.txt -\\41> " + Sjis("表題の行") +
                                    "\r\n<utf8.txt -\\41> " + Sjis("表題の行") + "\r\n");
}

TEST_F(HxfkBatch, ThreadsFromTheConfiguration) {
  box_.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\nhxfk_threads=3\r\n");
  box_.WriteFile("DOC/a.txt", "key\r\n");
  RunResult run = Run({"key", "/Fa.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(box_.ReadFile("DOC/hxfk.hpt"), "key\r\n<C:\\DOC\\a.txt -\\0> key\r\n");
}

TEST_F(HxfkBatch, SecondButtonInALaterPieceOfALineIsSearched) {
  // A reference line is read 127 characters at a time; each piece gives its
  // first button.
  box_.WriteFile("DOC/MEMO.TXT", "key in memo\r\n");
  box_.WriteFile("DOC/other.txt", "key in other\r\n");
  box_.WriteFile("DOC/third.txt", "key in third\r\n");
  box_.WriteFile("DOC/hxtree.hpt", "<MEMO.TXT>" + std::string(120, ' ') +
                                       "<other.txt>\r\n"
                                       "<MEMO.TXT> <third.txt>\r\n");
  for (const char* threads : {"1", "4"}) {
    EXPECT_EQ(Page({"key"}, threads),
              "key\r\n<MEMO.TXT -\\0> key in memo\r\n<other.txt -\\0> key in other\r\n"
              "<MEMO.TXT -\\0> key in memo\r\n");
  }
}

TEST_F(HxfkBatch, ManyFilesWithManyHitsGiveTheOneThreadPage) {
  // More files than the workers keep in work at once, every one with hits,
  // every 40th with more hit lines than a file may hold back: the page of
  // many threads is that of one, in each mode.
  std::string reference;
  for (int i = 0; i < 2000; ++i) {
    std::string name = "m" + std::to_string(i) + ".txt";
    reference += "< " + name + " >\r\n";
    std::string text = "page " + std::to_string(i) + "\r\n";
    int hits = i % 40 == 0 ? 1500 : i % 9;
    for (int k = 0; k <= hits; ++k) {
      text +=
          "row " + std::to_string(k) + (k % 2 == 0 ? " KEY " : " none ") + Sjis("日本") + "\r\n";
    }
    box_.WriteFile("DOC/" + name, text);
  }
  box_.WriteFile("DOC/hxtree.hpt", reference);
  ExpectOneThreadPageOnMany({"3", "16"}, 2001, "<m1999.txt -\\1> ");
}

TEST_F(HxfkBatch, ManyThreadsTurnAMixedPageUtf8AsOneThreadDoes) {
  // Shift-JIS files (one broken byte among their lines), UTF-8 files whose
  // hits all fit Shift-JIS, and halfway through one UTF-8 file whose hit
  // line 152 does not: the workers make each line in the form the page
  // takes while the page turns, and the page is the one of one thread.
  std::string reference;
  for (int i = 0; i < 300; ++i) {
    const std::string name = "x" + std::to_string(i) + ".txt";
    reference += "< " + name + " >\r\n";
    std::string text = "head " + std::to_string(i) + "\r\n";
    const int hits = i % 3 == 2 ? 200 : 3;
    for (int k = 0; k < hits; ++k) {
      text += i % 3 == 0 ? "key " + Sjis("日本") + "\x80 " + std::to_string(k) + "\r\n"
                         : "key 日本語 " + std::to_string(k) + "\r\n";
      if (i == 149 && k == 150) text += "key 한\r\n";
    }
    if (i == 149) {
      for (int k = 0; k < 600; ++k) text += "key 表 " + std::to_string(k) + "\r\n";
    }
    box_.WriteFile("DOC/" + name, text);
  }
  box_.WriteFile("DOC/hxtree.hpt", reference);
  ExpectOneThreadPageOnMany({"2", "8", "33"}, 301, "<x149.txt -\\1> ");
  const std::string page = Page({"key", "/V"}, "8");
  // Lines of Shift-JIS files, those before the turn too, are in UTF-8, the
  // broken byte as its escape; so is every hit of a UTF-8 file.
  EXPECT_TRUE(page.starts_with("key\r\n<x0.txt -\\1> key 日本&#xDC80; 0\r\n"))
      << page.substr(0, 80);
  EXPECT_NE(page.find("<x297.txt -\\1> key 日本&#xDC80; 0\r\n"), std::string::npos);
  EXPECT_NE(page.find("<x1.txt -\\3> key 日本語 2\r\n"), std::string::npos);
  EXPECT_NE(page.find("<x149.txt -\\152> key 한\r\n"), std::string::npos);
  EXPECT_NE(page.find("<x149.txt -\\202> key 表 0\r\n"), std::string::npos);
  EXPECT_GT(std::count(page.begin(), page.end(), '\n'), 20000);
  // Without the line Shift-JIS lacks, the same files give a Shift-JIS page.
  box_.WriteFile("DOC/hxtree.hpt", "< x0.txt >\r\n< x1.txt >\r\n< x2.txt >\r\n");
  for (const char* threads : {"1", "8"}) {
    const std::string sjis_page = Page({"key", "/V"}, threads);
    EXPECT_TRUE(sjis_page.starts_with("key\r\n<x0.txt -\\1> key " + Sjis("日本") + "\x80 0\r\n"));
    EXPECT_NE(sjis_page.find("<x1.txt -\\3> key " + Sjis("日本語") + " 2\r\n"), std::string::npos);
  }
}

TEST_F(HxfkBatch, MemoryStaysSmallOnManyHitsInManyFiles) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's own memory hides the program's";
#endif
  // 400 files of 64 KB of hit lines each, searched on 16 threads: the
  // workers run ahead of the writer only as far as a small bound lets them.
  std::string text;
  while (text.size() < 64 * 1024) text += "every line has the key in it\r\n";
  std::string reference;
  for (int i = 0; i < 400; ++i) {
    std::string name = "h" + std::to_string(i) + ".txt";
    box_.WriteFile("DOC/" + name, text);
    reference += "< " + name + " >\r\n";
  }
  box_.WriteFile("DOC/hxtree.hpt", reference);
  RunResult run = RunProgram("/usr/bin/time", {"-f", "peak %M", Program("hxfk"), "key", "/V"},
                             box_.Env({"HXFK_THREADS=16"}), box_.Path("DOC"), "yy", 60000);
  ASSERT_EQ(run.status, 0) << run.err;
  size_t at = run.err.rfind("peak ");
  ASSERT_NE(at, std::string::npos) << run.err;
  EXPECT_LT(std::stol(run.err.substr(at + 5)), 8 * 1024) << "KiB";
  std::string page = box_.ReadFile("DOC/hxfk.hpt");
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 1 + 400 * 2185);
}

TEST_F(HxfkBatch, MemoryStaysSmallOnAHugeLine) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's own memory hides the program's";
#endif
  // 300 MB without a line end, the keyword at its end: the hit is found and
  // the peak memory stays far below the line's size.
  std::string path = box_.Path("DOC/huge.txt");
  {
    std::ofstream out(path, std::ios::binary);
    out.seekp(300L << 20);
    out << "the key";
  }
  box_.WriteFile("DOC/hxtree.hpt", "< huge.txt >\r\n");
  for (const char* pickup : {"/V", "/W"}) {
    SCOPED_TRACE(pickup);
    RunResult run = RunProgram("/usr/bin/time", {"-f", "peak %M", Program("hxfk"), "key", pickup},
                               box_.Env(), box_.Path("DOC"), "yy", 60000);
    ASSERT_EQ(run.status, 0) << run.err;
    size_t at = run.err.rfind("peak ");
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_LT(std::stol(run.err.substr(at + 5)), 8 * 1024) << "KiB";
    std::string page = box_.ReadFile("DOC/hxfk.hpt");
    ASSERT_TRUE(page.starts_with("key\r\n<huge.txt -\\0> ")) << page.substr(0, 40);
    EXPECT_LT(page.size(), 2048u);
    if (std::string(pickup) == "/W") {
      EXPECT_TRUE(page.ends_with("> key\r\n"));
    }
  }
}

}  // namespace
}  // namespace hx::test
