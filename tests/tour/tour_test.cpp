// The tour of the sample hypertext: every button of every sample page and
// every custom command of its hxnav.ini, run on the real programs through a
// pseudo-terminal in a sandbox copy of samples/, does what its page says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"
#include "text.h"

namespace fs = std::filesystem;

namespace hx::test {
namespace {

const std::string kHitAnyKey = "------ Hit any key ! ------";
const std::string kStartTitle = "hx サンプル・ハイパーテキスト / the hx sample hypertext";

std::string SampleDir() {
  const char* source = getenv("HX_SOURCE_DIR");
  return std::string(source != nullptr && *source != '\0' ? source : HX_SOURCE_DIR_DEFAULT) +
         "/samples";
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Sample(const std::string& relative) {
  return ReadHostFile(fs::path(SampleDir()) / relative);
}

/// The lines of a DOS text file, without their CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// The button of a line as the viewer takes it: from the first "<" to the
/// next ">"; empty when the line has none.
std::string ButtonOf(const std::string& line) {
  size_t open = line.find('<');
  if (open == std::string::npos) return "";
  size_t close = line.find('>', open);
  return close == std::string::npos ? "" : line.substr(open, close - open + 1);
}

std::string DosPath(std::string relative) {
  for (char& c : relative)
    if (c == '/') c = '\\';
  return relative;
}

// What ends a step once its button has done its work.
enum class After {
  kKeyBack,     // a DOS command: a key brings back the same viewer on the page
  kEscEnds,     // a viewer (or a program under it): ESC ends it
  kEndsItself,  // a tool that ends after its work
  kStay,        // the next step goes on with what the screen shows
};

struct Step {
  std::string page;    // the file the button is on, from drive C's root ("/" separators)
  std::string button;  // the button as the page writes it (UTF-8); empty: type `key`
  std::vector<std::pair<std::string, std::string>> dialog;  // wait for a text, then type
  std::vector<std::string> shows;                           // on the screen afterwards
  After after = After::kEscEnds;
  int cursor_row = -1;  // the cursor's row afterwards, where the page says where it goes
  bool here = false;    // the page is on the screen already (no new viewer is started)
  std::string key;      // typed on the page instead of opening a button
};

struct TourCase {
  std::string name;
  std::vector<Step> steps;
  std::function<void(const Sandbox&)> check = {};  // the files afterwards
};

void PrintTo(const TourCase& c, std::ostream* os) { *os << c.name; }

using Dialog = std::vector<std::pair<std::string, std::string>>;
const Dialog kYes = {{"Yes or No ?:", "y"}};
const Dialog kMemoKeep = {{"指定を番号で:", "1"}, {"キーワード？:", "\r"}};
const Dialog kMoveYes = {{"Yes or No:", "y"}};

Step Open(std::string page, std::string button, std::vector<std::string> shows,
          After after = After::kEscEnds) {
  Step step;
  step.page = std::move(page);
  step.button = std::move(button);
  step.shows = std::move(shows);
  step.after = after;
  return step;
}
Step Asking(Step step, Dialog dialog) {
  step.dialog = std::move(dialog);
  return step;
}
Step At(Step step, int row) {
  step.cursor_row = row;
  return step;
}
Step Here(Step step) {
  step.here = true;
  return step;
}
Step Custom(char digit, Dialog dialog, std::vector<std::string> shows, After after) {
  Step step = Open("start.hpt", "", std::move(shows), after);
  step.key = std::string(1, digit);
  step.dialog = std::move(dialog);
  return step;
}

// A push-out page holds the opened line at its end and the old file as
// _hxnav_.bak.
std::function<void(const Sandbox&)> PushedOut(const std::string& button) {
  return [button](const Sandbox& box) {
    std::vector<std::string> before = Lines(Sample("pushout.hpt"));
    std::vector<std::string> expected;
    std::string moved;
    for (const std::string& line : before) {
      if (ButtonOf(line) == Sjis(button)) moved = line;
      else expected.push_back(line);
    }
    ASSERT_FALSE(moved.empty());
    expected.push_back(moved);
    EXPECT_EQ(Lines(box.ReadFile("pushout.hpt")), expected);
    EXPECT_TRUE(box.ReadFile("pushout.hpt").ends_with("\r\n"));
    EXPECT_EQ(box.ReadFile("_hxnav_.bak"), Sample("pushout.hpt"));
  };
}

// hxplus stored memo.txt as one time-named copy in \memo and indexed it with
// its title line; the source is kept (answer 1).
void CheckMemoStored(const Sandbox& box) {
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(box.Path("memo")))
    if (entry.path().filename() != "memo.hpt") copies.push_back(entry.path().filename());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(std::regex_match(copies[0], std::regex("[0-9A-F]{8}\\.txt"))) << copies[0];
  EXPECT_EQ(box.ReadFile("memo/" + copies[0]), Sample("memo.txt"));
  std::vector<std::string> index = Lines(box.ReadFile("memo/memo.hpt"));
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0], Lines(Sample("memo/memo.hpt"))[0]);
  EXPECT_TRUE(std::regex_match(
      Utf8(index[1]),
      std::regex("<" + copies[0] +
                 ">-\\.買い物メモ / shopping list-[A-Z][a-z]{2} [A-Z][a-z]{2} \\d\\d "
                 "\\d\\d:\\d\\d:\\d\\d \\d{4} ")))
      << Utf8(index[1]);
  EXPECT_EQ(box.ReadFile("memo.txt"), Sample("memo.txt"));
}

// hxcut left cuttext.txt cut to 40 columns (a character that may not begin a
// line hangs past it), the text itself unchanged, and the old file as backup.
void CheckCut(const Sandbox& box) {
  std::string original = Sample("cuttext.txt");
  std::string cut = box.ReadFile("cuttext.txt");
  EXPECT_EQ(box.ReadFile("_hxcut_.bak"), original);
  auto without_line_ends = [](std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
  };
  EXPECT_EQ(without_line_ends(cut), without_line_ends(original));
  std::vector<std::string> lines = Lines(cut);
  EXPECT_GT(lines.size(), Lines(original).size() + 4);
  EXPECT_NE(cut.find(Sjis("かなは、\r\n")), std::string::npos)
      << "a comma at the break hangs past the width";
  for (const std::string& line : lines) {
    SCOPED_TRACE(Utf8(line));
    EXPECT_LE(line.size(), 42u);
    for (const char* no_start : {"、", "。", "」", "）", "っ"})
      EXPECT_FALSE(line.starts_with(Sjis(no_start)));
  }
  EXPECT_NE(cut.find(Sjis("\r\n\r\n　段落の頭")), std::string::npos)
      << "the empty line and the indented paragraph stay";
}

// hxmove copied the files that tags.hpt names into \backup and kept them.
void CheckCopiedToBackup(const Sandbox& box) {
  for (const char* name : {"readme.txt", "cuttext.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(box.Exists(std::string("backup/") + name));
    EXPECT_EQ(box.ReadFile(std::string("backup/") + name), Sample(name));
    EXPECT_EQ(box.ReadFile(name), Sample(name));
  }
}

// hxtl wrote the tree of the sample's page titles.
void CheckTitleTree(const Sandbox& box) {
  std::string tree = Utf8(box.ReadFile("tree.hpt"));
  EXPECT_TRUE(tree.starts_with(".---------- HXtl output \r\n\r\n<start.hpt>" + kStartTitle +
                               "\r\n  <guide.hpt>Guide: keys and buttons\r\n"
                               "    <nihongo.hpt>日本語の説明\r\n"))
      << tree;
  for (const char* entry :
       {"\n  <nihongo.hpt>日本語の説明\r\n", "\n  <docs\\notes.hpt>Notes in DOCS\r\n",
        "\n  <commands.hpt>Commands and programs\r\n", "\n  <tools.hpt>The tools\r\n",
        "\n    <\\memo\\memo.hpt>Memo index: hxplus appends", "\n    <tags.hpt>Tag page for hxmove",
        "\n      <readme.txt>readme.txt: this file",
        "\n    <\\backup\\start.hpt>\\backup: hxmove copies", "\n  <pushout.hpt>#* push-out page",
        "\n  <endstart.hpt>#! end-start page", "\n  <readme.txt>readme.txt: this file"}) {
    EXPECT_NE(tree.find(entry), std::string::npos) << entry << " in\n" << tree;
  }
  // Back buttons written as command lines keep the walk from going up again.
  EXPECT_EQ(tree.find("\n    <start.hpt>"), std::string::npos) << tree;
}

std::vector<TourCase> Cases() {
  return {
      // The start page.
      {"StartGuide", {Open("start.hpt", "< guide.hpt >", {"Guide: keys and buttons"})}},
      {"StartNihongo",
       {Open("start.hpt", "<nihongo.hpt>", {"日本語の説明", "半角ｶﾀｶﾅ：ｱｲｳｴｵ", "┌ ─ ┐"})}},
      {"StartSubdirectory",
       {Open("start.hpt", "<*docs>", {"DOCS: the start page of a subdirectory"})}},
      {"StartPageInSubdirectory", {Open("start.hpt", "<docs\\notes.hpt>", {"Notes in DOCS"})}},
      {"StartCommands", {Open("start.hpt", "<commands.hpt>", {"Commands and programs"})}},
      {"StartTools", {Open("start.hpt", "<tools.hpt>", {"The tools"})}},
      // Both open at their end position: the line after their last.
      {"StartPushOut", {At(Open("start.hpt", "<pushout.hpt>", {"#* push-out page"}), 6)}},
      {"StartEndStart",
       {At(Open("start.hpt", "<endstart.hpt>", {"#! end-start page", "newest entry"}), 4)}},
      {"StartBoundText", {Open("start.hpt", "<readme.txt>", {"readme.txt: this file is bound"})}},

      {"GuideInlineButton", {Open("guide.hpt", "<nihongo.hpt>", {"日本語の説明"})}},
      {"GuideBack", {Open("guide.hpt", "<hxnav start.hpt>", {kStartTitle})}},
      {"NihongoIdeographicSpaces",
       {Open("nihongo.hpt", "<　guide.hpt　>", {"Guide: keys and buttons"})}},
      {"NihongoBack", {Open("nihongo.hpt", "<hxnav start.hpt>", {kStartTitle})}},
      {"NihongoToUtf8",
       {Open("nihongo.hpt", "<utf8.hpt>",
             {"UTF-8 の日本語ページ", "ｱｲｳｴｵ", "CP932 にない文字：한국어 é ü"})}},
      {"Utf8ToStart", {Open("utf8.hpt", "<hxnav start.hpt>", {kStartTitle})}},

      // DOCS: relative buttons are taken from the page's own directory.
      {"DocsBeside", {Open("docs/start.hpt", "<notes.hpt>", {"Notes in DOCS"})}},
      {"DocsUp", {Open("docs/start.hpt", "<..\\start.hpt>", {kStartTitle})}},
      {"NotesProgramRunsInDocs",
       {Open("docs/notes.hpt", "<hxnav start.hpt>", {"DOCS: the start page"})}},
      {"NotesUp", {Open("docs/notes.hpt", "<..\\guide.hpt>", {"Guide: keys and buttons"})}},

      // DOS commands and programs.
      {"DirWide",
       {Open("commands.hpt", "<dir /w>", {"Directory of C:\\", "[docs]", "tools.hpt", kHitAnyKey},
             After::kKeyBack)}},
      {"DirIntoListThenShowIt",
       {Open("commands.hpt", "<dir )list.txt>", {kHitAnyKey}, After::kKeyBack),
        Open("commands.hpt", "<list.txt>", {"Volume in drive C has no label", "tools    hpt"})},
       [](const Sandbox& box) {
         std::string listing = box.ReadFile("list.txt");
         EXPECT_NE(listing.find(" Directory of C:\\\r\n"), std::string::npos) << listing;
         EXPECT_NE(listing.find("commands hpt"), std::string::npos) << listing;
       }},
      {"Echo",
       {Open("commands.hpt", "<echo こんにちは、hx>", {"こんにちは、hx", kHitAnyKey},
             After::kKeyBack)}},
      {"Ver", {Open("commands.hpt", "<ver>", {"hxcmd Version", kHitAnyKey}, After::kKeyBack)}},
      {"ProgramWithArgument",
       {Open("commands.hpt", "<hxtree /s>",
             {".---------C:\\docs\\", "< C:\\docs\\notes.hpt >", "< C:\\backup\\start.hpt >"})},
       [](const Sandbox& box) { EXPECT_TRUE(box.Exists("hxtree.hpt")); }},
      {"AnotherViewer", {Open("commands.hpt", "<hxnav guide.hpt>", {"Guide: keys and buttons"})}},

      // The tools.
      {"TreeOfThisDirectory",
       {Open("tools.hpt", "<hxtree>", {"----------C:\\", "< tools.hpt >", "< memo.txt >"})}},
      {"TreeOfTheDrive",
       {Open("tools.hpt", "<hxtree C:\\*.* /s>",
             {".---------C:\\docs\\", "< C:\\docs\\notes.hpt >", "< C:\\tools.hpt >"})},
       [](const Sandbox& box) {
         std::string listing = box.ReadFile("hxtree.hpt");
         EXPECT_NE(listing.find("\r\n.---------C:\\memo\\\r\n      0k< C:\\memo\\memo.hpt >\r\n"),
                   std::string::npos)
             << listing;
       }},
      {"FindButton",
       {Asking(Open("tools.hpt", "<hxfk button /F*.hpt>",
                    {"<C:\\guide.hpt -\\0> Guide", "<C:\\start.hpt -\\5>", "<C:\\tools.hpt -\\11>"},
                    After::kStay),
               kYes),
        At(Here(Open("hxfk.hpt", "<C:\\start.hpt -\\5>", {kStartTitle})), 5)}},
      {"FindJapaneseWholeLines",
       {Asking(Open("tools.hpt", "<hxfk ボタン /F*.hpt /V>",
                    {"<C:\\nihongo.hpt -\\8> ボタンは記号「小なり」と「大なり」で囲みます。",
                     "<C:\\start.hpt -\\3>   Up/Down"},
                    After::kStay),
               kYes),
        At(Here(Open("hxfk.hpt", "<C:\\nihongo.hpt -\\8>", {"日本語の説明"})), 8)}},
      {"ListPages",
       {Asking(Open("tools.hpt", "<hxfk *.hpt>",
                    {"<guide.hpt> Guide: keys and buttons", "<tags.hpt> Tag page for hxmove"},
                    After::kStay),
               kYes),
        At(Here(Open("hxfk.hpt", "<guide.hpt>", {"A page is a text file."})), 0)}},
      {"FindThroughTheTreeListing",
       {Open("tools.hpt", "<hxtree>", {"< tools.hpt >"}),
        Asking(Open("tools.hpt", "<hxfk hx>",
                    {"<start.hpt -\\0> hx", "<tools.hpt -\\3> The tools", "<readme.txt -\\0>"},
                    After::kStay),
               kYes),
        At(Here(Open("hxfk.hpt", "<tools.hpt -\\3>", {"The tools"})), 3)}},
      {"StoreMemoThenIndex",
       {Asking(Open("tools.hpt", "<hxplus memo.txt>", {}, After::kEndsItself), kMemoKeep),
        Open("tools.hpt", "<\\memo\\memo.hpt>", {"-.買い物メモ / shopping list-"})},
       CheckMemoStored},
      {"MemoIndex",
       {Open("tools.hpt", "<\\memo\\memo.hpt>", {"Memo index: hxplus appends one line"})}},
      {"TitleTree",
       {Open("tools.hpt", "<hxtl start.hpt tree.hpt>",
             {".---------- HXtl output", "<tools.hpt>The tools"}, After::kStay),
        Here(Open("tree.hpt", "<docs\\notes.hpt>", {"The viewer makes the directory"}))},
       CheckTitleTree},
      {"CutThenShow",
       {Asking(
            Open("tools.hpt", "<hxcut cuttext.txt /W40>", {"----------Done!:"}, After::kEndsItself),
            {{"を 40 桁、tab 8 で整形しますか？ Yes or No ?:", "y"}}),
        Open("tools.hpt", "<cuttext.txt>", {"吾輩は猫である。"})},
       CheckCut},
      {"ShowText", {Open("tools.hpt", "<cuttext.txt>", {"吾輩は猫である。名前はまだ無い。"})}},
      {"MoveThenLookInBackup",
       {Asking(Open("tools.hpt", "<hxmove tags.hpt C:\\backup>", {"［  2］個コピーしました。"},
                    After::kEndsItself),
               kMoveYes),
        Open("tools.hpt", "<\\backup\\start.hpt>", {"\\backup: hxmove copies"}, After::kStay),
        Here(Open("backup/start.hpt", "<dir>",
                  {"Directory of C:\\backup", "readme   txt", "cuttext  txt", kHitAnyKey},
                  After::kKeyBack))},
       CheckCopiedToBackup},
      {"TagPage", {Open("tools.hpt", "<tags.hpt>", {"Tag page for hxmove"})}},
      {"BackupPage", {Open("tools.hpt", "<\\backup\\start.hpt>", {"\\backup: hxmove copies"})}},
      {"TagReadme", {Open("tags.hpt", "<readme.txt>", {"readme.txt: this file"})}},
      {"TagCuttext", {Open("tags.hpt", "<cuttext.txt>", {"吾輩は猫である。"})}},
      {"BackupDir",
       {Open("backup/start.hpt", "<dir>", {"Directory of C:\\backup", "start    hpt", kHitAnyKey},
             After::kKeyBack)}},

      // The push-out page moves each opened line to its end.
      {"PushOutGuide",
       {Open("pushout.hpt", "<guide.hpt>", {"Guide: keys and buttons"})},
       PushedOut("<guide.hpt>")},
      {"PushOutNihongo",
       {Open("pushout.hpt", "<nihongo.hpt>", {"日本語の説明"})},
       PushedOut("<nihongo.hpt>")},
      {"PushOutCommands",
       {Open("pushout.hpt", "<commands.hpt>", {"Commands and programs"})},
       PushedOut("<commands.hpt>")},
      {"PushOutTools",
       {Open("pushout.hpt", "<tools.hpt>", {"The tools"})},
       PushedOut("<tools.hpt>")},
      {"PushOutStart",
       {Open("pushout.hpt", "<hxnav start.hpt>", {kStartTitle})},
       PushedOut("<hxnav start.hpt>")},
      {"EndStartTools", {Open("endstart.hpt", "<tools.hpt>", {"The tools"})}},

      // The custom commands 0 to 9 of hxnav.ini, on the start page.
      {"Custom0TitleTreeOfThePage",
       {Custom('0', {}, {".---------- HXtl output", "<C:\\start.hpt>hx サンプル"},
               After::kEscEnds)},
       [](const Sandbox& box) { EXPECT_TRUE(box.Exists("tree.hpt")); }},
      {"Custom1FindFromTheKeyword",
       {Custom('1', kYes, {"<C:\\guide.hpt -\\14> memo box", "<C:\\tools.hpt -\\16> Memo store"},
               After::kEscEnds)}},
      {"Custom2Tree", {Custom('2', {}, {".---------C:\\docs\\"}, After::kEscEnds)}},
      {"Custom3StoreMemo", {Custom('3', kMemoKeep, {}, After::kEndsItself)}, CheckMemoStored},
      {"Custom4DirWide", {Custom('4', {}, {"[backup]", kHitAnyKey}, After::kKeyBack)}},
      {"Custom5TypeThePage",
       {Custom('5', {}, {"Move with Up and Down", kHitAnyKey}, After::kKeyBack)}},
      {"Custom6Cut",
       {Custom('6', {{"Yes or No ?:", "y"}}, {"----------Done!:"}, After::kEndsItself)},
       CheckCut},
      {"Custom7Move",
       {Custom('7', kMoveYes, {"コピーしました。"}, After::kEndsItself)},
       CheckCopiedToBackup},
      {"Custom8ListTexts",
       {Custom('8', kYes, {"<readme.txt> readme.txt: this file", "<memo.txt> .買い物メモ"},
               After::kEscEnds)}},
      {"Custom9EchoThePage",
       {Custom('9', {}, {"This page is C:\\start.hpt", kHitAnyKey}, After::kKeyBack)}},
  };
}

/// A sandbox holding a copy of samples/, its hxnav.ini the configuration.
class SampleTour : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(SampleDir(), box.root(), fs::copy_options::recursive);
    ASSERT_TRUE(box.Exists("start.hpt"));
    ASSERT_TRUE(box.Exists("hxnav.ini"));
  }

  void StartViewer(const std::vector<std::string>& args) {
    pty = std::make_unique<PtySession>(25, 80);
    ASSERT_TRUE(pty->Start(Program("hxnav"), args, box.Env(), box.root()));
  }
  void Expect(const std::string& text) {
    EXPECT_TRUE(pty->WaitForText(text)) << "waiting for " << text << " on:\n" << pty->Screen();
  }
  void ExpectExit() {
    int status = -1;
    ASSERT_TRUE(pty->WaitExit(5000, &status)) << pty->Screen();
    EXPECT_EQ(status, 0);
  }
  /// Puts the cursor on the line of `page` that holds `button`.
  void MoveTo(const std::string& page, const std::string& button) {
    std::vector<std::string> lines = Lines(box.ReadFile(page));
    int index = -1;
    for (size_t i = 0; i < lines.size() && index < 0; ++i)
      if (ButtonOf(lines[i]) == Sjis(button)) index = static_cast<int>(i);
    ASSERT_GE(index, 0) << "no line with " << button << " on " << page;
    std::string keys_to_line = "<";
    for (int i = 0; i < index; ++i) keys_to_line += keys::kDown;
    pty->Send(keys_to_line);
    pty->WaitForCursorLine(button);
    ASSERT_TRUE(OnCursorLine(button)) << "the cursor is not on " << button << ":\n"
                                      << pty->Screen();
  }

  bool OnCursorLine(const std::string& text) const {
    return pty->Row(pty->CursorRow()).find(text) != std::string::npos;
  }

  void Walk(const Step& step) {
    SCOPED_TRACE(step.page + " " + (step.button.empty() ? "key " + step.key : step.button));
    const std::string first = Lines(box.ReadFile(step.page)).at(0);
    // A UTF-8 page's title is shown as it stands.
    std::string title = DetectTextEncoding(first) == TextEncoding::kUtf8 ? first : Utf8(first);
    title.erase(title.find_last_not_of(' ') + 1);  // the screen keeps no trailing blanks
    if (!step.here) StartViewer({DosPath(step.page)});
    Expect(title);
    if (step.button.empty()) {
      pty->Send(step.key);
    } else {
      ASSERT_NO_FATAL_FAILURE(MoveTo(step.page, step.button));
      pty->Send(keys::kEnter);
    }
    for (const auto& [question, answer] : step.dialog) {
      ASSERT_TRUE(pty->WaitForText(question)) << "waiting for " << question << " on:\n"
                                              << pty->Screen();
      pty->Send(answer);
    }
    for (const std::string& text : step.shows) Expect(text);
    if (step.cursor_row >= 0) {
      pty->WaitForCursor(step.cursor_row);
      EXPECT_EQ(pty->CursorRow(), step.cursor_row) << pty->Screen();
    }
    switch (step.after) {
      case After::kKeyBack:
        // The same viewer draws the page again where it was.
        pty->Send("x");
        Expect(step.button.empty() ? title : step.button);
        pty->WaitUntil([&] {
          return pty->Screen().find(kHitAnyKey) == std::string::npos &&
                 (step.button.empty() || OnCursorLine(step.button));
        });
        EXPECT_EQ(pty->Screen().find(kHitAnyKey), std::string::npos) << pty->Screen();
        if (!step.button.empty()) {
          EXPECT_TRUE(OnCursorLine(step.button)) << pty->Screen();
        }
        pty->Send(keys::kEsc);
        ExpectExit();
        break;
      case After::kEscEnds:
        pty->Send(keys::kEsc);
        ExpectExit();
        break;
      case After::kEndsItself: ExpectExit(); break;
      case After::kStay: break;
    }
  }

  Sandbox box;
  std::unique_ptr<PtySession> pty;
};

class SampleButtons : public SampleTour, public ::testing::WithParamInterface<TourCase> {};

TEST_P(SampleButtons, DoWhatTheirPageSays) {
  for (const Step& step : GetParam().steps) {
    ASSERT_NO_FATAL_FAILURE(Walk(step));
    if (HasFailure()) return;
  }
  if (GetParam().check) GetParam().check(box);
}

INSTANTIATE_TEST_SUITE_P(Tour, SampleButtons, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TourCase>& info) {
                           return info.param.name;
                         });

// The table above is the whole tour: every button of every sample page and
// every custom command of the sample's hxnav.ini is walked by some case.
TEST(SampleTourTable, WalksEveryButtonAndCustomCommand) {
  std::set<std::pair<std::string, std::string>> walked;
  std::set<std::string> keys;
  for (const TourCase& c : Cases()) {
    for (const Step& step : c.steps) {
      if (step.button.empty()) keys.insert(step.key);
      else walked.insert({step.page, step.button});
    }
  }
  int buttons = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SampleDir())) {
    if (entry.path().extension() != ".hpt") continue;
    std::string page = fs::relative(entry.path(), SampleDir()).generic_string();
    for (const std::string& line : Lines(ReadHostFile(entry.path()))) {
      std::string button = ButtonOf(line);
      if (button.empty()) continue;
      ++buttons;
      EXPECT_TRUE(walked.count({page, Utf8(button)})) << page << ": " << Utf8(button);
    }
  }
  EXPECT_GT(buttons, 40);
  int slots = 0;
  for (const std::string& line : Lines(Sample("hxnav.ini"))) {
    if (line.size() > 5 && line.starts_with("menu") && line[5] == '=') {
      ++slots;
      EXPECT_TRUE(keys.count(line.substr(4, 1))) << line;
    }
  }
  EXPECT_EQ(slots, 10);
}

// The menu shows the ten custom commands as hxnav.ini gives them.
TEST_F(SampleTour, MenuListsTheTenCustomCommands) {
  StartViewer({"start.hpt"});
  Expect(kStartTitle);
  pty->Send("m");
  Expect("--Custom cmd--");
  pty->WaitForText("Push key to select ?:");
  const char* expected[] = {"[ 0 ]-hxtl % tree.hpt",
                            "[ 1 ]-hxfk memo /F*.hpt /W",
                            "[ 2 ]-hxtree /s",
                            "[ 3 ]-hxplus memo.txt",
                            "[ 4 ]-dir /w",
                            "[ 5 ]-type %",
                            "[ 6 ]-hxcut cuttext.txt /W40",
                            "[ 7 ]-hxmove tags.hpt \\backup",
                            "[ 8 ]-hxfk *.txt",
                            "[ 9 ]-echo This page is %"};
  for (int n = 0; n < 10; ++n) EXPECT_EQ(pty->Row(2 + n).substr(32), expected[n]) << pty->Screen();
  pty->Send(keys::kEsc);
  ExpectExit();
}

// The sample binds .txt so that an hxfk hit in a text file opens in the
// viewer at its line (a hit's button carries a start line).
TEST_F(SampleTour, HitInATextFileOpensAtItsLine) {
  box.WriteFile("hits.hpt", "hits\r\n<C:\\cuttext.txt -\\3>\r\n");
  StartViewer({"hits.hpt"});
  Expect("hits");
  ASSERT_NO_FATAL_FAILURE(MoveTo("hits.hpt", "<C:\\cuttext.txt -\\3>"));
  pty->Send(keys::kEnter);
  const std::string fourth_line = Utf8(Lines(box.ReadFile("cuttext.txt")).at(3));
  Expect(fourth_line.substr(0, 12));
  pty->WaitForCursor(3);
  EXPECT_EQ(pty->CursorRow(), 3) << pty->Screen();
  EXPECT_EQ(pty->Screen().find("Too many parameters"), std::string::npos) << pty->Screen();
  pty->Send(keys::kEsc);
  ExpectExit();
}

// A page opened from a button replaced the viewer; ESC ends it, and the
// viewer started without arguments comes back to the page and line it left.
TEST_F(SampleTour, ViewerWithoutArgumentsComesBack) {
  StartViewer({"start.hpt"});
  Expect(kStartTitle);
  ASSERT_NO_FATAL_FAILURE(MoveTo("start.hpt", "<tools.hpt>"));
  const int row = pty->CursorRow();
  pty->Send(keys::kEnter);
  Expect("The tools");
  ASSERT_NO_FATAL_FAILURE(MoveTo("tools.hpt", "<tags.hpt>"));
  pty->Send(keys::kEnter);
  Expect("Tag page for hxmove");
  pty->Send(keys::kEsc);
  ExpectExit();

  // tags.hpt lies on the second screen page of tools.hpt.
  StartViewer({});
  Expect("<tags.hpt>");
  pty->WaitForCursorLine("<tags.hpt>");
  EXPECT_TRUE(OnCursorLine("<tags.hpt>")) << pty->Screen();
  pty->Send(keys::kEsc);
  ExpectExit();

  StartViewer({});
  Expect(kStartTitle);
  pty->WaitForCursor(row);
  EXPECT_EQ(pty->CursorRow(), row);
  EXPECT_FALSE(box.Exists("hxnav.in@"));
  pty->Send(keys::kEsc);
  ExpectExit();
}

}  // namespace
}  // namespace hx::test
