// End-to-end tests of hxcut: the real program under a pseudo-terminal, the
// answer typed as a key, the files compared byte for byte afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "file_text.h"
#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace {

using hx::test::PtySession;
using hx::test::Sandbox;
using hx::test::Sjis;

// The ASCII tail of the prompt, which is otherwise in Japanese; it is the last thing printed
// before the key is read, so seeing it means the question is complete.
constexpr const char* kPromptEnd = "Yes or No ?:";
// The colon tells this apart from the help text, which ends in "Hit any key!" without one and is
// waited for separately.
constexpr const char* kHitAnyKey = "----------Hit any key!:";

class Hxcut : public testing::Test {
 protected:
  // Starts hxcut in `cwd` (relative to drive C's root) and waits for its first words.
  std::unique_ptr<PtySession> Start(const std::vector<std::string>& args,
                                    const std::vector<std::string>& env_extra = {},
                                    const std::string& cwd = "") {
    auto pty = std::make_unique<PtySession>();
    EXPECT_TRUE(pty->Start(hx::test::Program("hxcut"), args, box_.Env(env_extra),
                           cwd.empty() ? box_.root() : box_.Path(cwd)));
    return pty;
  }
  // Answers the confirmation with `key` and waits for the end, pressing a key
  // at the closing "Hit any key" when one comes; the run ends with `status`
  // (1 after a failure).
  void Answer(PtySession* pty, const std::string& key, int status_wanted = 0) {
    ASSERT_TRUE(pty->WaitForText(kPromptEnd)) << pty->Screen();
    pty->Send(key);
    pty->WaitUntil(
        [&] { return pty->Screen().find(kHitAnyKey) != std::string::npos || !pty->Running(); });
    if (pty->Screen().find(kHitAnyKey) != std::string::npos) pty->Send(" ");
    int status = -1;
    ASSERT_TRUE(pty->WaitExit(5000, &status)) << pty->Screen();
    EXPECT_EQ(status, status_wanted) << pty->Screen();
  }
  Sandbox box_;
};

TEST_F(Hxcut, ReformatsInPlaceAndKeepsTheBackup) {
  const std::string long_name = std::string(70, 'L') + ".TXT";
  struct {
    const char* name;
    std::string file;
    std::vector<std::string> args;
    std::string before, after;
  } cases[] = {
      {"the example at width 10",
       "A.TXT",
       {"A.TXT", "/W10"},
       Sjis("あいうえお。かきくけこさしす\r\n"),
       Sjis("あいうえお。\r\nかきくけこ\r\nさしす")},
      {"paragraphs, indentation and tabs",
       "B.TXT",
       {"/t4", "b.txt", "/w12"},
       Sjis("abc\r\ndefgh\r\n\r\n\r\n\tij\r\nk\tl\r\n　全角\r\n"),
       Sjis("abcdefgh\r\n\r\n\r\n    ijk l\r\n　全角")},
      {"data ends at Ctrl+Z; line ends after it go",
       "C.TXT",
       {"C.TXT", "/W3"},
       "abcd\r\n\x1a\r\n\x1a",
       "abc\r\nd"},
      {"a lone CR is a character of its own",
       "D.TXT",
       {"D.TXT", "/W3"},
       "ab\rcd\r\n",
       "ab\r\r\ncd"},
      {"a source name longer than 63 characters", long_name, {long_name, "/W2"}, "abc", "ab\r\nc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box_.WriteFile(c.file, c.before);
    auto pty = Start(c.args);
    Answer(pty.get(), "y");
    EXPECT_NE(pty->Screen().find("----------Done!:"), std::string::npos) << pty->Screen();
    EXPECT_EQ(box_.ReadFile(c.file), c.after);
    EXPECT_EQ(box_.ReadFile("_hxcut_.bak"), c.before);
    EXPECT_FALSE(box_.Exists("_hxcut_.tmp"));
  }
}

// A Japanese manual page, as UTF-8, with a byte-order mark and as CP932:
// every form breaks at the same places and keeps its encoding.
TEST_F(Hxcut, RealTextBreaksAlikeInEveryEncoding) {
  const std::string utf8 = hx::test::Fixture("manpage_ls_ja.txt");
  ASSERT_GT(utf8.size(), 1000u);
  struct Form {
    const char* name;
    std::string text;
  };
  const Form forms[] = {{"utf-8", utf8},
                        {"utf-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
                        {"cp932", hx::test::Fixture("manpage_ls_ja.sjis.txt")},
                        {"euc-jp", hx::test::Fixture("manpage_ls_ja.euc-jp.txt")}};
  std::string reference;
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    box_.WriteFile("MAN.TXT", form.text);
    auto pty = Start({"MAN.TXT", "/W36"});
    Answer(pty.get(), "y");
    const std::string after = box_.ReadFile("MAN.TXT");
    std::string as_utf8 = after;
    if (form.name == std::string("euc-jp")) {
      // An EUC-JP file stays EUC-JP, its line ends its own.
      as_utf8 = hx::FileTextToUtf8(hx::FileEncoding::kEucJp, after);
      EXPECT_EQ(hx::Utf8ToEucJp(as_utf8), after);
    } else if (form.text == Sjis(utf8)) {
      // A Shift-JIS file is a DOS text: CR LF line ends, none after the last line.
      EXPECT_FALSE(after.ends_with("\n"));
      as_utf8 = hx::test::Utf8(after);
      for (size_t at; (at = as_utf8.find("\r\n")) != std::string::npos;) as_utf8.erase(at, 1);
      as_utf8 += "\n";
    }
    if (reference.empty()) {
      reference = as_utf8;
      // The no-line-start characters were hung: no output line starts with one.
      for (const char* c : {"\n、", "\n。", "\n）"})
        EXPECT_EQ(reference.find(c), std::string::npos) << c;
      // A UTF-8 file keeps its own line ends, the last one too.
      EXPECT_EQ(reference.find("\r\n"), std::string::npos);
      EXPECT_TRUE(reference.ends_with("\n"));
    } else if (form.text.starts_with("\xEF\xBB\xBF")) {
      EXPECT_EQ(as_utf8, "\xEF\xBB\xBF" + reference);
    } else {
      EXPECT_EQ(as_utf8, reference);
    }
  }
}

// Files that an earlier hxcut damaged: each comes out whole, every character
// of it in one piece, in its own encoding and with its own line ends.
TEST_F(Hxcut, NoFileIsDamaged) {
  const std::string memo = "日本語のメモです。検索キーはここ。\ncaf\xE9 au lait\n";
  struct {
    const char* name;
    std::vector<std::string> args;
    std::string before, after;
  } cases[] = {
      {"utf-8 with one latin-1 byte stays utf-8",
       {"M.TXT", "/W20"},
       memo,
       "日本語のメモです。検\n索キーはここ。caf\xE9 a\nu lait\n"},
      {"utf-8 with line ends CR LF keeps them",
       {"M.TXT", "/W4"},
       "ab\u00E9\u6F22c\r\nd\r\n",
       "ab\u00E9\u6F22\r\ncd\r\n"},
      {"utf-8 without a final line end gets none",
       {"M.TXT", "/W4"},
       "\u6F22\u5B57ab",
       "\u6F22\u5B57\nab"},
      {"emoji sequence moves whole rather than pass the width",
       {"M.TXT", "/W5"},
       "\u6F22ab\U0001F468\u200D\U0001F469\u200D\U0001F467\n",
       "\u6F22ab\n\U0001F468\u200D\U0001F469\u200D\U0001F467\n"},
      {"shift-jis half-width kana that read as two-byte utf-8",
       {"M.TXT", "/W3"},
       "\xC5\xB6\xC6\xBC\r\n",
       "\xC5\xB6\xC6\r\n\xBC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box_.WriteFile("M.TXT", c.before);
    auto pty = Start(c.args);
    Answer(pty.get(), "y");
    EXPECT_NE(pty->Screen().find("----------Done!:"), std::string::npos) << pty->Screen();
    EXPECT_EQ(box_.ReadFile("M.TXT"), c.after);
  }
}

// EUC-JP files: every character stays whole at a break (no line end between
// the two bytes of a kana), bytes that begin no character come back as they
// were, and LF line ends stay LF.
TEST_F(Hxcut, EucJpBreaksBetweenCharacters) {
  // Eight times あいうえ: enough characters that two stray bytes leave it EUC-JP.
  std::string kana8, kana8_cut;
  for (int i = 0; i < 8; ++i) {
    kana8 += "\xA4\xA2\xA4\xA4\xA4\xA6\xA4\xA8";
    kana8_cut += "\xA4\xA2\xA4\xA4\xA4\xA6\xA4\xA8\n";
  }
  struct {
    const char* name;
    std::vector<std::string> args;
    std::string before, after;
  } cases[] = {
      {"kana broken at width 5",
       {"E.TXT", "/W5"},
       "\xA4\xA2\xA4\xA4\xA4\xA6\xA4\xA8\xA4\xAA\xA1\xA3\xA4\xAB\n",  // あいうえお。か
       "\xA4\xA2\xA4\xA4\xA4\xA6\n\xA4\xA8\xA4\xAA\xA1\xA3\n\xA4\xAB\n"},
      {"stray bytes kept", {"E.TXT", "/W8"}, kana8 + "\x80z\xFF\n", kana8_cut + "\x80z\xFF\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box_.WriteFile("E.TXT", c.before);
    auto pty = Start(c.args);
    Answer(pty.get(), "y");
    EXPECT_NE(pty->Screen().find("----------Done!:"), std::string::npos) << pty->Screen();
    EXPECT_EQ(box_.ReadFile("E.TXT"), c.after);
  }
}

// A UTF-16 file is read by the other programs but never rewritten.
TEST_F(Hxcut, RefusesUtf16) {
  const std::string utf16 = hx::test::Fixture("manpage_ls_ja.utf-16.txt");
  box_.WriteFile("W.TXT", utf16);
  auto pty = Start({"W.TXT", "/W20"});
  Answer(pty.get(), "y", 1);
  EXPECT_NE(pty->Screen().find("UTF-16"), std::string::npos) << pty->Screen();
  EXPECT_EQ(box_.ReadFile("W.TXT"), utf16);
  EXPECT_FALSE(box_.Exists("_hxcut_.tmp"));
}

// A text of several read blocks: the file is read 256 KiB at a time, and
// after 45 empty lines the 3083rd line of 83 bytes puts its CR at the last
// byte of the first block. Lines exactly as wide as the width come out as
// they went in.
TEST_F(Hxcut, TextOfSeveralReadBlocks) {
  std::string line = "a";
  for (int i = 0; i < 41; ++i) line += Sjis("字");
  ASSERT_EQ(line.size(), 83u);
  std::string text;
  for (int i = 0; i < 45; ++i) text += "\r\n";
  for (int i = 0; i < 7000; ++i) text += line + "\r\n";
  ASSERT_EQ(text.substr(256 * 1024 - 1, 2), "\r\n");
  box_.WriteFile("BIG.TXT", text + "\x1a");
  auto pty = Start({"BIG.TXT", "/W83"});
  Answer(pty.get(), "y");
  EXPECT_EQ(box_.ReadFile("BIG.TXT"), text.substr(0, text.size() - 2));
}

// A UTF-8 or EUC-JP text keeps its own line end even when its first line
// runs past the first read block (256 KiB), a CR LF cut by the block's end
// included; a text with no line end at all is given LF.
TEST_F(Hxcut, OwnLineEndFoundPastTheFirstBlock) {
  constexpr size_t kBlock = 256 * 1024;
  const auto repeat = [](const std::string& unit, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += unit;
    return text;
  };
  const std::string a_utf8 = "\xE3\x81\x82", a_euc = "\xA4\xA2";  // あ
  const struct {
    const char* name;
    std::string before;
    bool cr_lf;
  } cases[] = {
      {"UTF-8, LF", repeat(a_utf8, 100000) + "\nxyz\n", false},
      {"UTF-8, CR LF across the block's end", repeat(a_utf8, kBlock / 3) + "\r\nxyz\r\n", true},
      {"EUC-JP, LF", repeat(a_euc, 150000) + "\nxyz\n", false},
      {"EUC-JP, CR LF", repeat(a_euc, 150000) + "\r\nxyz\r\n", true},
      {"UTF-8, no line end", repeat(a_utf8, 1000), false},
  };
  ASSERT_EQ(cases[1].before.substr(kBlock - 1, 2), "\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box_.WriteFile("L.TXT", c.before);
    auto pty = Start({"L.TXT", "/W70"});
    Answer(pty.get(), "y");
    const std::string after = box_.ReadFile("L.TXT");
    size_t line_ends = 0, cr_lf = 0;
    std::string text_only;
    for (size_t i = 0; i < after.size(); ++i) {
      if (after[i] == '\n') {
        ++line_ends;
        if (i > 0 && after[i - 1] == '\r') ++cr_lf;
      } else if (after[i] != '\r') {
        text_only += after[i];
      }
    }
    EXPECT_GT(line_ends, 10u);
    EXPECT_EQ(cr_lf, c.cr_lf ? line_ends : 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\r'), static_cast<long>(cr_lf));
    std::string before_text = c.before;
    std::erase(before_text, '\r');
    std::erase(before_text, '\n');
    EXPECT_EQ(text_only, before_text);
  }
}

TEST_F(Hxcut, AnyKeyButNConfirms) {
  box_.WriteFile("_hxcut_.bak", "an older backup");
  box_.WriteFile("A.TXT", "abc\r\ndef");
  auto pty = Start({"A.TXT", "/W4"});
  // Enter is neither "n" nor "N", so the run goes ahead. The two lines are joined to "abcdef" and
  // cut after four characters.
  Answer(pty.get(), "\r");
  EXPECT_EQ(box_.ReadFile("A.TXT"), "abcd\r\nef");
  EXPECT_EQ(box_.ReadFile("_hxcut_.bak"), "abc\r\ndef");
}

TEST_F(Hxcut, AnsweringNTouchesNothing) {
  for (const char* key : {"n", "N"}) {
    SCOPED_TRACE(key);
    box_.WriteFile("A.TXT", "abcdef\r\n");
    auto pty = Start({"A.TXT", "/W3"});
    Answer(pty.get(), key);
    // The whole screen is compared: after the prompt nothing more is printed, and no key is waited
    // for.
    EXPECT_EQ(pty->Screen(), "A.TXT を 3 桁、tab 8 で整形しますか？ Yes or No ?:");
    EXPECT_EQ(box_.ReadFile("A.TXT"), "abcdef\r\n");
    EXPECT_FALSE(box_.Exists("_hxcut_.bak"));
    EXPECT_FALSE(box_.Exists("_hxcut_.tmp"));
  }
}

// Without HXNAV the configuration is the home folder's, as for every program.
TEST_F(Hxcut, WidthFromTheConfiguration) {
  box_.WriteFile("hxnav.ini", "editor=vi\r\n  WIDTH=12\r\nbutton=[]\r\n");
  box_.WriteFile("OTHER/.config/hx/hxnav.ini", "width=60\r\n");
  box_.WriteFile("A.TXT", "x");
  struct {
    const char* name;
    std::vector<std::string> args, env;
    const char* prompt;
  } cases[] = {
      {"width= read", {"A.TXT"}, {}, "A.TXT を 12 桁、tab 8"},
      {"/W replaces it", {"/w30", "A.TXT"}, {}, "A.TXT を 30 桁、tab 8"},
      {"the home folder's file without HXNAV",
       {"A.TXT", "/T2"},
       {"HXNAV"},
       "A.TXT を 12 桁、tab 2"},
      {"~/.config/hx/hxnav.ini without HXNAV",
       {"A.TXT"},
       {"HXNAV", "HOME=" + box_.Path("OTHER")},
       "A.TXT を 60 桁、tab 8"},
      {"no file at all", {"A.TXT"}, {"HXNAV", "HOME=" + box_.Path("DOC")}, "A.TXT を 77 桁、tab 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pty = Start(c.args, c.env);
    Answer(pty.get(), "n");
    EXPECT_NE(pty->Screen().find(c.prompt), std::string::npos) << pty->Screen();
  }
}

TEST_F(Hxcut, SourceInADirectoryKeepsItsPlaceWithTheBackupHere) {
  box_.MakeDir("WORK");
  box_.WriteFile("DOC/C.TXT", "abcdef");
  // Run from WORK, so the work file and the backup belong there, while the result takes the
  // source's place in DOC.
  auto pty = Start({"\\DOC\\C.TXT", "/W4"}, {}, "WORK");
  Answer(pty.get(), "y");
  EXPECT_EQ(box_.ReadFile("DOC/C.TXT"), "abcd\r\nef");
  EXPECT_EQ(box_.ReadFile("WORK/_hxcut_.bak"), "abcdef");
  EXPECT_FALSE(box_.Exists("DOC/_hxcut_.bak"));
  EXPECT_FALSE(box_.Exists("WORK/_hxcut_.tmp"));
}

TEST_F(Hxcut, SourceOnAnotherDriveKeepsItsName) {
  box_.WriteFile("D/B.TXT", "abcdef");
  box_.WriteFile("_hxcut_.bak", "an older backup");
  auto pty = Start({"D:\\B.TXT", "/W4"}, {"HXDRIVES=C=" + box_.root() + ";D=" + box_.Path("D")});
  Answer(pty.get(), "y", 1);
  EXPECT_NE(pty->Screen().find("元ファイルのリネームができません。"), std::string::npos)
      << pty->Screen();
  EXPECT_NE(pty->Screen().find(kHitAnyKey), std::string::npos);
  EXPECT_EQ(box_.ReadFile("D/B.TXT"), "abcdef");
  EXPECT_EQ(box_.ReadFile("_hxcut_.tmp"), "abcd\r\nef");
  EXPECT_FALSE(box_.Exists("_hxcut_.bak"));
}

TEST_F(Hxcut, FailuresBeforeTheRenamesChangeNothing) {
  struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"no source file", {"MISSING.TXT"}, "整形元ファイルがありません。"},
      {"the work file as source", {"_HXCUT_.TMP"}, "同じ名前です。"},
      {"the backup file as source", {"_hxcut_.bak"}, "同じ名前です。"},
      // Another run's work file is never taken over: it may be writing it.
      {"a work file already there", {"A.TXT"}, "作業用ファイル _hxcut_.tmp が既にあります。"},
  };
  box_.WriteFile("A.TXT", "abcdef");
  box_.WriteFile("_hxcut_.bak", "an older backup");
  box_.WriteFile("_hxcut_.tmp", "a work file");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pty = Start(c.args);
    Answer(pty.get(), "y", 1);
    EXPECT_NE(pty->Screen().find(c.message), std::string::npos) << pty->Screen();
    EXPECT_NE(pty->Screen().find(kHitAnyKey), std::string::npos);
    EXPECT_EQ(box_.ReadFile("A.TXT"), "abcdef");
    EXPECT_EQ(box_.ReadFile("_hxcut_.bak"), "an older backup");
    EXPECT_FALSE(box_.Exists("MISSING.TXT"));
    EXPECT_EQ(box_.ReadFile("_hxcut_.tmp"), "a work file");
  }
}

TEST_F(Hxcut, AWorkFileNameTakenByAnythingIsLeftAlone) {
  box_.WriteFile("A.TXT", "abcdef");
  box_.WriteFile("_hxcut_.bak", "an older backup");
  for (const char* kind : {"folder", "link to a device"}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove_all(box_.Path("_hxcut_.tmp"));
    if (kind[0] == 'f') {
      box_.MakeDir("_hxcut_.tmp");
    } else {
      std::filesystem::create_symlink("/dev/full", box_.Path("_hxcut_.tmp"));
    }
    auto pty = Start({"A.TXT"});
    Answer(pty.get(), "y", 1);
    EXPECT_NE(pty->Screen().find("_hxcut_.tmp が既にあります。"), std::string::npos)
        << pty->Screen();
    EXPECT_EQ(box_.ReadFile("A.TXT"), "abcdef");
    EXPECT_EQ(box_.ReadFile("_hxcut_.bak"), "an older backup");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(box_.Path("_hxcut_.tmp"))));
  }
}

TEST_F(Hxcut, DirectoryAsSourceChangesNothing) {
  box_.MakeDir("DOC");
  box_.WriteFile("_hxcut_.bak", "an older backup");
  auto pty = Start({"DOC"});
  Answer(pty.get(), "y", 1);
  EXPECT_EQ(pty->Screen().find("Done!"), std::string::npos) << pty->Screen();
  EXPECT_NE(pty->Screen().find(kHitAnyKey), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(box_.Path("DOC")));
  EXPECT_EQ(box_.ReadFile("_hxcut_.bak"), "an older backup");
  EXPECT_FALSE(box_.Exists("_hxcut_.tmp"));
}

TEST_F(Hxcut, WidthOrTabSizeBelowOneIsRefused) {
  box_.WriteFile("A.TXT", "abcdef");
  // Without digits "/W" is refused like 0, and 40000 lies above the upper limit of 32767.
  for (const char* option : {"/W", "/W0", "/T0", "/t-4", "/W40000"}) {
    SCOPED_TRACE(option);
    auto pty = Start({"A.TXT", option});
    // Answer does not fit here: the range is checked before the question, so the prompt never
    // comes.
    ASSERT_TRUE(pty->WaitForText(kHitAnyKey)) << pty->Screen();
    EXPECT_EQ(pty->Screen().find(kPromptEnd), std::string::npos);
    EXPECT_NE(pty->Screen().find("32767"), std::string::npos);
    pty->Send(" ");
    EXPECT_TRUE(pty->WaitExit());
    EXPECT_EQ(box_.ReadFile("A.TXT"), "abcdef");
    EXPECT_FALSE(box_.Exists("_hxcut_.tmp"));
  }
}

// The jlreq rule from the switch or from the configuration; without either,
// the classic rule.
TEST_F(Hxcut, LineRuleFromSwitchOrConfiguration) {
  const std::string text = Sjis("かきくけこ、さしすせそ。」\r\nalmost all\r\n");
  const std::string classic = Sjis("かきくけこ、\r\nさしすせそ。」\r\nalmost all");
  const std::string jlreq = Sjis("かきくけこ、\r\nさしすせ\r\nそ。」\r\nalmost all");
  const std::string no_hang = Sjis("かきくけ\r\nこ、さしす\r\nせそ。」\r\nalmost all");
  struct {
    const char* name;
    std::vector<std::string> args;
    const char* config;
    std::string after;
  } cases[] = {
      {"neither: the classic rule", {"A.TXT", "/W11"}, "", classic},
      {"the switch", {"A.TXT", "/W11", "/Rjlreq"}, "", jlreq},
      {"the configuration key", {"A.TXT", "/W11"}, "rule=jlreq\r\n", jlreq},
      {"hang=off from the configuration", {"A.TXT", "/W11"}, "rule=jlreq\r\nhang=off\r\n", no_hang},
      {"the switch over the key", {"A.TXT", "/W11", "/Rclassic"}, "rule=jlreq\r\n", classic},
      {"/Hoff", {"A.TXT", "/W11", "/rjlreq", "/hoff"}, "", no_hang},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box_.WriteFile("hxnav.ini", c.config);
    box_.WriteFile("A.TXT", text);
    auto pty = Start(c.args);
    Answer(pty.get(), "y");
    EXPECT_EQ(box_.ReadFile("A.TXT"), c.after);
  }
}

TEST_F(Hxcut, UnknownRuleOrHangIsRefused) {
  box_.WriteFile("A.TXT", "abcdef");
  for (const char* option : {"/Rjis", "/R", "/Hmaybe"}) {
    SCOPED_TRACE(option);
    auto pty = Start({"A.TXT", option});
    ASSERT_TRUE(pty->WaitForText(kHitAnyKey)) << pty->Screen();
    EXPECT_EQ(pty->Screen().find(kPromptEnd), std::string::npos);
    EXPECT_NE(pty->Screen().find(std::string(option) +
                                 ": /R は classic か jlreq、/H は on か off で指定してください。"),
              std::string::npos)
        << pty->Screen();
    pty->Send(" ");
    int status = -1;
    EXPECT_TRUE(pty->WaitExit(5000, &status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(box_.ReadFile("A.TXT"), "abcdef");
  }
}

TEST_F(Hxcut, HelpWithoutASourceFile) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"/W20"}, {"A.TXT", "/?"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    auto pty = Start(args);
    // The last piece of the help is waited for, so that the comparison sees the full screen.
    ASSERT_TRUE(pty->WaitForText("---------------------Hit any key!")) << pty->Screen();
    EXPECT_EQ(pty->Screen(),
              "\n--------------------------------Hxcut.exe help\n\n"
              "hxcut f_name [/Wn] [/Tn] [/?]\n\n"
              "  f_name=file name to be cut\n"
              "  /W=width of column\n"
              "  /T=tab calums\n\n"
              "---------------------Hit any key!");
    pty->Send("x");
    int status = -1;
    EXPECT_TRUE(pty->WaitExit(5000, &status));
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
