// hxplus run on a terminal: the questions answered with keys, then the memo
// box, the memo index and the source file checked byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs the real hxplus on a pseudo-terminal inside a throwaway folder tree, then compares files,
// screen text and exit status with what a store should leave. A test lays out the files, starts
// the program, waits for a prompt before it sends the answering key, and looks at the memo box
// after the exit. The time in an expected index line comes from the name of the stored copy, so no
// test has to guess the second in which the program ran. These prompts are UTF-8, as the screen
// text is compared.
constexpr char kChoicePrompt[] = "指定を番号で:";
constexpr char kKeywordPrompt[] = "キーワード？:";
constexpr char kCancelled[] = "ファイルの登録は中止しました ----- Hit any key -----";

// The date text of a time stamp in the zone JST-9.
std::string JstDateText(unsigned long stamp) {
  // Nine hours are added and the result is read as UTC, which gives Japanese time without changing
  // the zone of the test process. Stamp 0 gives "Thu Jan 01 09:00:00 1970 "; the blank at the end
  // belongs to the text and stands in the index too.
  time_t t = static_cast<time_t>(stamp) + 9 * 3600;
  struct tm tm;
  gmtime_r(&t, &tm);
  char text[32];
  strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y ", &tm);
  return text;
}

// Gives a test its own sandbox with a configuration, a memo index of one line and the folder DOC,
// where the program runs. Tests that run the program several times use a PtySession of their own
// for the further runs, and share the sandbox between them.
class HxplusProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
    sandbox_.WriteFile("memo/memo.hpt", ".Memo\r\n");
    sandbox_.MakeDir("DOC");
  }

  bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    // The zone has to agree with JstDateText, or the dates expected in the index would be off.
    // Runs started without this helper set it themselves where they compare a date.
    std::vector<std::string> all_env = {"TZ=JST-9"};
    all_env.insert(all_env.end(), env.begin(), env.end());
    return pty_.Start(Program("hxplus"), args, sandbox_.Env(all_env), sandbox_.Path("DOC"));
  }
  // Answers the two questions; an empty `keyword` is Enter alone.
  void Answer(const std::string& choice, const std::string& keyword) {
    // Waiting for the prompt keeps a key from being sent before its question is asked. The choice
    // is a single key and goes without Enter, while the keyword needs "\r". A failed ASSERT leaves
    // this helper only, and the calling test goes on.
    ASSERT_TRUE(pty_.WaitForText(kChoicePrompt)) << pty_.Screen();
    pty_.Send(choice);
    ASSERT_TRUE(pty_.WaitForText(kKeywordPrompt)) << pty_.Screen();
    pty_.Send(keyword + "\r");
  }
  void ExpectExit(int status_wanted = 0) {
    // Starts at a value no test expects, so a status that was not filled in cannot pass for
    // success.
    int status = -1;
    ASSERT_TRUE(pty_.WaitExit(5000, &status)) << pty_.Screen();
    EXPECT_EQ(status, status_wanted);
  }
  // Names of the stored copies in a memo box folder (everything but the index).
  std::vector<std::string> Copies(const std::string& box = "memo") {
    // Subfolders are not entered, so a copy in a sub box does not count for the box above it. The
    // order of a directory listing is unspecified, which is why tests check that there is one name
    // before they use the first.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(sandbox_.Path(box)))
      if (e.is_regular_file() && e.path().extension() != ".hpt")
        names.push_back(e.path().filename().string());
    return names;
  }
  unsigned long StampOf(const std::string& copy_name) {
    // The first eight characters are the time stamp in hexadecimal: "0000000A.TXT" gives 10. The
    // program takes the name and the date in the index from one reading of the clock, so this
    // stamp leads to the exact date text.
    return std::stoul(copy_name.substr(0, 8), nullptr, 16);
  }

  Sandbox sandbox_;
  PtySession pty_;
};

TEST_F(HxplusProgram, EnterStoresTheCopyIndexesItAndDeletesTheSource) {
  // The s suffix keeps the bytes from the NUL on; a plain literal would end there. The end-of-file
  // mark 0x1A in the middle shows that the copy does not stop at it.
  const std::string content = "first\r\nsecond\r\n\x1A raw tail\x00\xff"s;
  sandbox_.WriteFile("DOC/A.TXT", content);
  ASSERT_TRUE(Start({"A.TXT"}));
  ASSERT_TRUE(pty_.WaitForText(kChoicePrompt));
  pty_.Send("\r");
  // The first line does not begin with a dot, so the file name is proposed as the keyword.
  ASSERT_TRUE(pty_.WaitForText("設定済み=:A.TXT")) << pty_.Screen();
  ASSERT_TRUE(pty_.WaitForText(kKeywordPrompt));
  pty_.Send("\r");
  ExpectExit();

  std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  const std::string& name = copies[0];
  ASSERT_EQ(name.size(), 12u);
  EXPECT_EQ(name.substr(8), ".TXT");
  // Position 8 is the dot of the extension, so this holds only when all eight characters before it
  // are uppercase hexadecimal digits.
  EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), 8u);
  EXPECT_EQ(sandbox_.ReadFile("memo/" + name), content);  // byte for byte
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"),
            ".Memo\r\n<" + name + ">-A.TXT-" + JstDateText(StampOf(name)) + "\r\n");
  EXPECT_FALSE(sandbox_.Exists("DOC/A.TXT"));
}

TEST_F(HxplusProgram, JapaneseFileNameOnTheCommandLineIsStored) {
  sandbox_.WriteFile("DOC/日本語.TXT", "memo\r\n");
  ASSERT_TRUE(Start({"日本語.TXT"}));
  ASSERT_TRUE(pty_.WaitForText(kChoicePrompt)) << pty_.Screen();
  pty_.Send("\r");
  ASSERT_TRUE(pty_.WaitForText("設定済み=:日本語.TXT")) << pty_.Screen();
  ASSERT_TRUE(pty_.WaitForText(kKeywordPrompt));
  pty_.Send("\r");
  ExpectExit();
  std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(sandbox_.ReadFile("memo/" + copies[0]), "memo\r\n");
  // The name is typed and shown as UTF-8 but has to reach the index as Shift-JIS, even though the
  // index held nothing but ASCII before.
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\n<" + copies[0] + ">-" +
                                                    Sjis("日本語.TXT") + "-" +
                                                    JstDateText(StampOf(copies[0])) + "\r\n");
  EXPECT_FALSE(sandbox_.Exists("DOC/日本語.TXT"));
}

// A name a Mac wrote decomposed (か and the sound mark U+3099) stands in a
// Shift-JIS index as the one character CP932 holds, が, not as か and an
// escape of the mark (which would also have made an index of ASCII UTF-8);
// the file itself is found, copied and deleted by its own name. The
// parameter is the index before the run.
class HxplusDecomposedName : public HxplusProgram,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(HxplusDecomposedName, IsIndexedComposed) {
  const std::string index_head = GetParam();
  sandbox_.WriteFile("memo/memo.hpt", index_head);
  sandbox_.WriteFile("DOC/\u304B\u3099み.TXT", "memo\r\n");
  ASSERT_TRUE(Start({"\u304B\u3099み.TXT"}));
  // Enter at both questions takes the file name as keyword and deletes the source, so the deletion
  // is also tried with the decomposed name.
  Answer("\r", "");
  ExpectExit();
  std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(sandbox_.ReadFile("memo/" + copies[0]), "memo\r\n");
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), index_head + "<" + copies[0] + ">-" +
                                                    Sjis("がみ.TXT") + "-" +
                                                    JstDateText(StampOf(copies[0])) + "\r\n");
  EXPECT_FALSE(sandbox_.Exists("DOC/\u304B\u3099み.TXT"));
}

// The first index is plain ASCII and gives no hint of its encoding; the second already holds
// Shift-JIS text.
INSTANTIATE_TEST_SUITE_P(AsciiAndShiftJisIndexes, HxplusDecomposedName,
                         ::testing::Values(".Memo\r\n", Sjis(".Memo 日本\r\n")));

TEST_F(HxplusProgram, EmptyingLeavesATitleLineThatTheNextStoreProposes) {
  sandbox_.WriteFile("DOC/NOTES.TEXT", ".Shopping list\r\nmilk\r\n");
  ASSERT_TRUE(Start({"NOTES.TEXT", "/S4"}));
  ASSERT_TRUE(pty_.WaitForText(kChoicePrompt));
  // Choice 3 stores the file and then empties the source down to a bare title line.
  pty_.Send("3");
  ASSERT_TRUE(pty_.WaitForText("設定済み=:.Shopping list")) << pty_.Screen();
  ASSERT_TRUE(pty_.WaitForText(kKeywordPrompt));
  pty_.Send("groceries\r");
  ExpectExit();
  std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  // An extension is cut to three letters: ".TEXT" becomes ".TEX".
  EXPECT_EQ(copies[0].substr(8), ".TEX");
  // Style 4 puts the keyword before the button and leaves out the date.
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\ngroceries-<" + copies[0] + ">\r\n");
  EXPECT_EQ(sandbox_.ReadFile("DOC/NOTES.TEXT"), ".\r\n");

  PtySession again;
  ASSERT_TRUE(again.Start(Program("hxplus"), {"NOTES.TEXT"}, sandbox_.Env(), sandbox_.Path("DOC")));
  ASSERT_TRUE(again.WaitForText(kChoicePrompt));
  again.Send("1");
  // The line end right behind the dot matters: it shows that the proposed keyword is the bare
  // title mark and nothing more.
  EXPECT_TRUE(again.WaitForText("設定済み=:.\n")) << again.Screen();
  ASSERT_TRUE(again.WaitForText(kKeywordPrompt));
  again.Send("no\r");
  EXPECT_TRUE(again.WaitForText(kCancelled)) << again.Screen();
  again.Send("x");
  EXPECT_TRUE(again.WaitExit());
}

TEST_F(HxplusProgram, CancelAnswersStoreNothing) {
  sandbox_.WriteFile("DOC/A.TXT", "keep me\r\n");
  struct Case {
    std::string choice, keyword;
  };
  // "no" cancels at the keyword in ASCII or in full-width letters, in the mixes of case listed
  // here. "9" and Escape cancel at the first question already, so their keyword is not sent. The
  // cases share one sandbox without a reset, since none of them may change anything in it.
  const Case cases[] = {{"1", "no"},   {"0", "No"}, {"3", "ＮＯ"}, {"1", "ｎｏ"},
                        {"1", "Ｎｏ"}, {"9", ""},   {"\x1b", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice + " " + c.keyword);
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxplus"), {"A.TXT"}, sandbox_.Env(), sandbox_.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText(kChoicePrompt));
    pty.Send(c.choice);
    if (c.choice == "0" || c.choice == "1" || c.choice == "3") {
      ASSERT_TRUE(pty.WaitForText(kKeywordPrompt));
      pty.Send(c.keyword + "\r");
    }
    EXPECT_TRUE(pty.WaitForText(kCancelled)) << pty.Screen();
    // The cancel message waits for a key, so without this one the program would not end.
    pty.Send("x");
    EXPECT_TRUE(pty.WaitExit());
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\n");
    // This covers choice 3 as well: the source is emptied only after a store, not when the choice
    // is made.
    EXPECT_EQ(sandbox_.ReadFile("DOC/A.TXT"), "keep me\r\n");
  }
}

TEST_F(HxplusProgram, MixedFullWidthAnswerIsAKeywordAndOtherKeysAskAgain) {
  sandbox_.WriteFile("DOC/README", "plain\n");
  sandbox_.WriteFile("memo/memo.hpt", ".Memo\r\n\x1A");
  ASSERT_TRUE(Start({"README"}));
  ASSERT_TRUE(pty_.WaitForText(kChoicePrompt));
  // A key outside the offered numbers brings a hint and leaves the question open; the run goes on
  // with the answer sent next.
  pty_.Send("5");
  ASSERT_TRUE(pty_.WaitForText("Select number 0,1,3 or 9 !")) << pty_.Screen();
  // A small full-width n with a capital O is not one of the forms that cancel, so it is stored as
  // an ordinary keyword.
  Answer("1", "ｎＯ");
  ExpectExit();
  std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].size(), 9u);  // eight digits and a final "."
  EXPECT_EQ(copies[0].back(), '.');
  // The line takes the place of the final end-of-file mark.
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\n<" + copies[0] + ">-" + Sjis("ｎＯ") +
                                                    "-" + JstDateText(StampOf(copies[0])) + "\r\n");
  EXPECT_EQ(sandbox_.ReadFile("DOC/README"), "plain\n");
}

TEST_F(HxplusProgram, SubBoxHoldsItsOwnIndex) {
  sandbox_.WriteFile("DOC/A.TXT", "a\r\n");
  sandbox_.WriteFile("memo/2024/2024.hpt", "2024\r\n");
  // The sub box is given before the file name here, so the words are told apart by their form and
  // not by their place.
  ASSERT_TRUE(Start({"/\\2024", "A.TXT", "/S3"}));
  Answer("1", "year");
  ExpectExit();
  std::vector<std::string> copies = Copies("memo/2024");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(sandbox_.ReadFile("memo/2024/" + copies[0]), "a\r\n");
  // Style 3 puts the date first, then the keyword and the button. The index of a sub box bears the
  // name of its folder.
  EXPECT_EQ(sandbox_.ReadFile("memo/2024/2024.hpt"),
            "2024\r\n" + JstDateText(StampOf(copies[0])) + "-year-<" + copies[0] + ">\r\n");
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\n");
  // The box above must get neither the line nor the copy.
  EXPECT_TRUE(Copies().empty());
}

TEST_F(HxplusProgram, PreviewShowsTenLinesOrTheBinaryNotice) {
  std::string lines;
  // The ten lines L0 to L9 take 4 bytes each, 40 in all, so here the preview ends at its count of
  // lines, long before the file does.
  for (int i = 0; i < 300; ++i) lines += "L" + std::to_string(i) + "\r\n";
  sandbox_.WriteFile("DOC/LONG.TXT", lines);
  ASSERT_TRUE(Start({"LONG.TXT"}));
  ASSERT_TRUE(pty_.WaitForText(kChoicePrompt));
  std::string screen = pty_.Screen();
  EXPECT_NE(screen.find("---------- File top ----------\nL0\nL1\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("L9\n\n------------------------------"), std::string::npos) << screen;
  // Rules out an eleventh line, and any of L100 to L109 along with it.
  EXPECT_EQ(screen.find("L10"), std::string::npos) << screen;
  // 9 cancels the store and the next key closes the cancel message, which gives the exit status 0.
  pty_.Send("9");
  pty_.Send("x");
  ExpectExit();

  sandbox_.WriteFile("DOC/BIN.DAT", "MZ\x90\x00\x03\x00"s);
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxplus"), {"BIN.DAT"}, sandbox_.Env(), sandbox_.Path("DOC")));
  ASSERT_TRUE(pty.WaitForText(kChoicePrompt));
  // A binary file shows the notice twice in a row and none of its bytes.
  EXPECT_NE(pty.Screen().find("----------Data is binary ----------\n"
                              "----------Data is binary ----------"),
            std::string::npos)
      << pty.Screen();
}

// The preview shows a file's text in the encoding the whole file is in,
// decided as every program decides it, whatever its first 200 bytes say.
TEST_F(HxplusProgram, PreviewShowsEucJpAndUtf16TextAsText) {
  // All three files hold this text in different encodings, and the screen shows it as UTF-8.
  const std::string memo = "日本語のメモ、かな";
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"EUC.TXT", "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xE1\xA5\xE2\xA1\xA2\xA4\xAB\xA4\xCA\r\n"s},
      {"U16.TXT",
       "\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A\x6E\x30\xE1\x30\xE2\x30\x01\x30\x4B\x30\x6A\x30"
       "\x0D\x00\x0A\x00"s},
      // Plain ASCII for longer than the preview, then UTF-8 text.
      {"LATE.TXT", std::string(250, 'a') + "\r\n" + memo + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox_.WriteFile(std::string("DOC/") + c.name, c.bytes);
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(Program("hxplus"), {c.name}, sandbox_.Env({"TZ=JST-9"}), sandbox_.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText(kChoicePrompt)) << pty.Screen();
    const std::string screen = pty.Screen();
    // The text of LATE.TXT lies behind 250 letters, out of the preview's reach, so that file is
    // held to the next check alone.
    if (std::string(c.name) != "LATE.TXT") {
      EXPECT_NE(screen.find("---------- File top ----------\n" + memo), std::string::npos)
          << screen;
    }
    // These three bytes are U+FFFD in UTF-8, the character that stands for bytes that could not be
    // decoded.
    EXPECT_EQ(screen.find("\xEF\xBF\xBD"), std::string::npos) << screen;
    pty.Send("9");
    pty.Send("x");
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
  }
}

// The title line of an EUC-JP memo is the default keyword, and the
// Shift-JIS index gets it as Shift-JIS; the copy keeps the file's bytes.
TEST_F(HxplusProgram, EucJpTitleLineIsIndexedInTheIndexEncoding) {
  // The first byte is the dot that makes the line a title. It stays part of the keyword, so the
  // index line below has it too.
  const std::string content = "\x2E\xC6\xFC\xCB\xDC\xB8\xEC\r\n\xA4\xAB\xA4\xCA\r\n"s;
  sandbox_.WriteFile("DOC/E.TXT", content);
  ASSERT_TRUE(Start({"E.TXT"}));
  ASSERT_TRUE(pty_.WaitForText(kChoicePrompt));
  // Choice 1 keeps the source and Enter then accepts the proposed keyword, so the title reaches
  // the index without being typed.
  pty_.Send("1");
  ASSERT_TRUE(pty_.WaitForText(kKeywordPrompt)) << pty_.Screen();
  pty_.Send("\r");
  ExpectExit();

  std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(sandbox_.ReadFile("memo/" + copies[0]), content);
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\n<" + copies[0] +
                                                    ">-.\x93\xFA\x96\x7B\x8C\xEA-" +
                                                    JstDateText(StampOf(copies[0])) + "\r\n");
}

// An index that cannot take a line is found before any question, and nothing
// is copied.
TEST_F(HxplusProgram, UnusableIndexIsReportedBeforeAnyQuestion) {
  struct Case {
    const char* name;
    bool index_is_folder;  // else an empty index
    const char* message;
  };
  const Case cases[] = {
      {"empty index", false, "Index file seek Error"},
      {"index that cannot be opened", true, "Can't find index file \\memo\\memo.hpt."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index from SetUp has to go first, for a folder is to stand in its place in one case.
    fs::remove_all(sandbox_.Path("memo"));
    // A folder under the index's name exists but cannot be opened as a file.
    if (c.index_is_folder) sandbox_.MakeDir("memo/memo.hpt");
    else sandbox_.WriteFile("memo/memo.hpt", "");
    sandbox_.WriteFile("DOC/A.TXT", "precious\r\n");
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxplus"), {"A.TXT"}, sandbox_.Env(), sandbox_.Path("DOC")));
    EXPECT_TRUE(pty.WaitForText(c.message)) << pty.Screen();
    EXPECT_EQ(pty.Screen().find(kChoicePrompt), std::string::npos) << pty.Screen();
    pty.Send("x");
    int status = -1;
    EXPECT_TRUE(pty.WaitExit(5000, &status));
    // An unusable index ends the run as a failure, unlike a cancelled store, which ends with 0.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(sandbox_.ReadFile("DOC/A.TXT"), "precious\r\n");
    EXPECT_TRUE(Copies().empty());
  }
}

// The first store: the memo box or its index is offered to be created before
// the questions; declining stores nothing.
TEST_F(HxplusProgram, MissingMemoBoxOrIndexIsOfferedFirst) {
  // "y" and "Y" both create what is missing. "n" declines, and so does Enter, which means that
  // nothing is created unless asked for.
  struct Case {
    const char* name;
    bool folder_exists;
    const char* question;
    const char* answer;
    bool stored;
  } cases[] = {
      {"no memo box, yes", false,
       "The memo box \\memo does not exist. Create it with its index \\memo\\memo.hpt?", "y", true},
      {"no memo box, no", false, "The memo box \\memo does not exist.", "n", false},
      {"no index, yes", true, "The memo index \\memo\\memo.hpt does not exist. Create it?", "Y",
       true},
      {"no index, no", true, "The memo index \\memo\\memo.hpt does not exist.", "\r", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the index made by SetUp, so the ".Memo" line expected after a yes can only come from
    // the program.
    fs::remove_all(sandbox_.Path("memo"));
    if (c.folder_exists) sandbox_.MakeDir("memo");
    sandbox_.WriteFile("DOC/A.TXT", "first note\r\n");
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(Program("hxplus"), {"A.TXT"}, sandbox_.Env({"TZ=JST-9"}), sandbox_.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText(c.question)) << pty.Screen();
    EXPECT_EQ(pty.Screen().find(kChoicePrompt), std::string::npos) << "asked first";
    pty.Send(c.answer);
    int status = -1;
    if (c.stored) {
      ASSERT_TRUE(pty.WaitForText(kChoicePrompt)) << pty.Screen();
      pty.Send("1");
      ASSERT_TRUE(pty.WaitForText(kKeywordPrompt)) << pty.Screen();
      pty.Send("first\r");
      ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
      std::vector<std::string> copies = Copies();
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(sandbox_.ReadFile("memo/" + copies[0]), "first note\r\n");
      EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"),
                ".Memo\r\n<" + copies[0] + ">-first-" + JstDateText(StampOf(copies[0])) + "\r\n");
    } else {
      EXPECT_TRUE(pty.WaitForText(kCancelled)) << pty.Screen();
      pty.Send("x");
      ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
      EXPECT_FALSE(sandbox_.Exists("memo/memo.hpt"));
      // Declining leaves the folder as it was: a missing one is not made, and one that was there
      // is not removed.
      EXPECT_EQ(sandbox_.Exists("memo"), c.folder_exists);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sandbox_.ReadFile("DOC/A.TXT"), "first note\r\n");
  }
}

// A sub box is made with the folders above it.
TEST_F(HxplusProgram, NewSubBoxIsMadeWithItsIndex) {
  // Both \memo and \memo\2024 are missing now, and one yes has to make the two.
  fs::remove_all(sandbox_.Path("memo"));
  sandbox_.WriteFile("DOC/A.TXT", "a\r\n");
  ASSERT_TRUE(Start({"/\\2024", "A.TXT"}));
  ASSERT_TRUE(pty_.WaitForText("The memo box \\memo\\2024 does not exist.")) << pty_.Screen();
  pty_.Send("y");
  Answer("1", "year");
  ExpectExit();
  std::vector<std::string> copies = Copies("memo/2024");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(sandbox_.ReadFile("memo/2024/2024.hpt").find(">-year-"), std::string::npos);
}

TEST_F(HxplusProgram, ExistingStoredCopyIsNeverOverwritten) {
  sandbox_.WriteFile("DOC/A.TXT", "new\r\n");
  // Copies for the coming seconds, as a store a moment earlier leaves them.
  unsigned long now = static_cast<unsigned long>(time(nullptr));
  // The copy is named after the second of the store, so one old file would rarely be hit. Ten
  // names in the program's own form, eight uppercase digits and the extension, block every second
  // from now to now + 9; the run has to read its clock within that span.
  for (unsigned long t = now; t < now + 10; ++t) {
    char name[32];
    std::snprintf(name, sizeof name, "%08lX.TXT", t);
    sandbox_.WriteFile(std::string("memo/") + name, "old");
  }
  ASSERT_TRUE(Start({"A.TXT"}));
  Answer("\r", "");
  EXPECT_TRUE(pty_.WaitForText("Same file name \\memo\\")) << pty_.Screen();
  EXPECT_TRUE(pty_.WaitForText(".TXT exist!")) << pty_.Screen();
  pty_.Send("x");
  ExpectExit(1);
  for (const std::string& name : Copies()) EXPECT_EQ(sandbox_.ReadFile("memo/" + name), "old");
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\n");
  // Enter asked for the source to be deleted, but a failed copy ends the run before the source is
  // touched.
  EXPECT_EQ(sandbox_.ReadFile("DOC/A.TXT"), "new\r\n");
}

TEST_F(HxplusProgram, MissingSourceIsReportedTwice) {
  ASSERT_TRUE(Start({"GONE.TXT"}));
  ASSERT_TRUE(pty_.WaitForText("-----File GONE.TXT is not found.")) << pty_.Screen();
  // The preview's report does not stop the run: both questions still come, and only the copy then
  // fails with the second message.
  Answer("1", "");
  EXPECT_TRUE(pty_.WaitForText("-----Original file GONE.TXT is not found.")) << pty_.Screen();
  pty_.Send("x");
  ExpectExit(1);
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(sandbox_.ReadFile("memo/memo.hpt"), ".Memo\r\n");
}

// No configuration file is a first run, not a fault: the defaults serve at
// once. A file that is there but cannot be read is reported.
TEST_F(HxplusProgram, MissingConfigurationLetsTheDefaultsServe) {
  fs::remove(sandbox_.Path("hxnav.ini"));
  sandbox_.WriteFile("DOC/A.TXT", "a");
  ASSERT_TRUE(Start({"A.TXT"}, {"HXNAV"}));
  Answer("1", "k");
  ExpectExit();
  EXPECT_EQ(pty_.Screen().find("You must specify"), std::string::npos) << pty_.Screen();
  ASSERT_EQ(Copies().size(), 1u);  // the default index, ~/memo/memo.hpt
  EXPECT_NE(sandbox_.ReadFile("memo/memo.hpt").find(">-k-"), std::string::npos);

  // The file was removed above, so a folder can take its name: it exists but cannot be read as a
  // configuration, which is the case that is reported.
  sandbox_.MakeDir("hxnav.ini");
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxplus"), {"A.TXT"}, sandbox_.Env(), sandbox_.Path("DOC")));
  EXPECT_TRUE(pty.WaitForText("You must specify path for memo.hpt.")) << pty.Screen();
}

TEST_F(HxplusProgram, HelpText) {
  // No words at all and "/?" behind a file name have to give the same text.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"A.TXT", "/?"}}) {
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxplus"), args, sandbox_.Env(), sandbox_.Path("DOC")));
    EXPECT_TRUE(pty.WaitForText("Hxplus help end"));
    EXPECT_TRUE(pty.WaitExit());
    // The whole screen is compared, so nothing may be added to this short help, neither the
    // Japanese text nor the note on the installed name that the longer help shows.
    EXPECT_EQ(pty.Screen(),
              "\n-------------------------------------Hxplus help\n\n"
              "ystor [file] [/\\dir] [/Sn]\n"
              "    file   file name to be stored\n"
              "    /\\dir  sub box directory\n"
              "    /Sn    index Style(0-4)\n\n"
              "-------------------------Hxplus help end");
  }
}

}  // namespace
}  // namespace hx::test
