// hxlink run for real: the page it writes for each kind of broken button,
// cycles, subfolders and orphans, what links here against grep, a real
// hypertext against an independent walk, its statuses and the viewer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

constexpr char kHeader[] = ".---------- HXlink output \r\n\r\n";

// The configuration of a run without a terminal: no viewer is started.
constexpr char kNoViewer[] = "hxnav=\r\n";

RunResult Hxlink(const Sandbox& sandbox, const std::vector<std::string>& args,
                 const std::string& input = "", const std::vector<std::string>& env_extra = {}) {
  return RunProgram(Program("hxlink"), args, sandbox.Env(env_extra), sandbox.root(), input);
}

// The page without its counts' seconds, which differ from run to run.
std::string WithoutSeconds(const std::string& page) {
  return std::regex_replace(page, std::regex(", [0-9]+\\.[0-9]{3} seconds"), ", S seconds");
}

// The buttons of a section of the page written: the text between the
// button characters of each line from `heading` to the next empty line.
std::vector<std::string> SectionButtons(const std::string& page, const std::string& heading) {
  std::vector<std::string> buttons;
  std::istringstream lines(page);
  bool in = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == heading) {
      in = true;
    } else if (in && line.empty()) {
      break;
    } else if (in && line.starts_with('<')) {
      buttons.push_back(line.substr(1, line.find('>') - 1));
    }
  }
  return buttons;
}

void MakeExecutable(const Sandbox& sandbox, const std::string& relative) {
  sandbox.WriteFile(relative, "#!/bin/sh\nexit 0\n");
  chmod(sandbox.Path(relative).c_str(), 0755);
}

TEST(HxlinkCheck, EachKindOfBrokenTargetIsListedAtItsLine) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", std::string(kNoViewer) + ".txt=vz\r\n");
  sandbox.WriteFile("start.hpt",
                    "Kinds of buttons\r\n"         // 0
                    "<present.hpt>\r\n"            // 1
                    "<missing.hpt>\r\n"            // 2 a missing page
                    "<*sub>\r\n"                   // 3
                    "<*nosub>\r\n"                 // 4 a missing subfolder
                    "<notes.txt>\r\n"              // 5
                    "<gone.txt>\r\n"               // 6 a missing bound file
                    "<tool.exe /q>\r\n"            // 7
                    "<nosuch.exe>\r\n"             // 8 a missing program
                    "<nosuchcmd arg>\r\n"          // 9 a command nowhere on PATH
                    "<dir /w>\r\n"                 // 10 a DOS internal command
                    "<\"my%20page.hpt\">\r\n"      // 11
                    "<\"no%20such.hpt\">\r\n"      // 12 a missing quoted name
                    "<&#x00E9;t&#x00E9;.hpt>\r\n"  // 13
                    "<&#x00E8;.hpt>\r\n"           // 14 a missing escaped name
                    "< present.hpt -\\3 >\r\n"     // 15
                    "<lost.hpt -\\3>\r\n"          // 16 a missing page with a start line
                    "<\"present.hpt\" junk>\r\n"   // 17 opens nothing
                    "no button (sh)\r\n"           // 18
                    "<   >\r\n");                  // 19 an empty button is none
  sandbox.WriteFile("present.hpt", "Present\r\n");
  sandbox.WriteFile("sub/start.hpt", "Sub\r\n");
  sandbox.WriteFile("notes.txt", "bound, never walked: <never.hpt>\r\n");
  sandbox.WriteFile("my page.hpt", "Mine\r\n");
  sandbox.WriteFile("\xC3\xA9t\xC3\xA9.hpt", "Summer\r\n");
  MakeExecutable(sandbox, "tool.exe");

  RunResult result = Hxlink(sandbox, {"start.hpt"});
  EXPECT_EQ(result.status, 1) << result.out << result.err;
  EXPECT_EQ(WithoutSeconds(sandbox.ReadFile("hxlink.hpt")),
            std::string(kHeader) +
                "Broken buttons\r\n"
                "<C:\\start.hpt -\\2>  missing.hpt\r\n"
                "<C:\\start.hpt -\\4>  *nosub\r\n"
                "<C:\\start.hpt -\\6>  gone.txt\r\n"
                "<C:\\start.hpt -\\8>  nosuch.exe\r\n"
                "<C:\\start.hpt -\\9>  nosuchcmd arg\r\n"
                "<C:\\start.hpt -\\12>  \"no%20such.hpt\"\r\n"
                "<C:\\start.hpt -\\14>  &#x00E8;.hpt\r\n"
                "<C:\\start.hpt -\\16>  lost.hpt -\\3\r\n"
                "<C:\\start.hpt -\\17>  \"present.hpt\" junk\r\n"
                "\r\nOrphan pages\r\n"
                "\r\nCounts\r\n"
                "  pages 5, buttons 17, broken 9, orphans 0, S seconds\r\n");
}

TEST(HxlinkCheck, CyclesEndSubfoldersAreWalkedFromTheirOwnFolderOrphansAreNested) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", kNoViewer);
  sandbox.WriteFile("start.hpt", "Top\r\n<a.hpt>\r\n<*deep>\r\n");
  sandbox.WriteFile("a.hpt", "A\r\n<b.hpt>\r\n");
  // Back to a, to the start, and to a again in other letters: one page each.
  sandbox.WriteFile("b.hpt", "B\r\n<a.hpt>\r\n<start.hpt>\r\n<A.HPT>\r\n");
  // Reached only through the subfolder; its names are taken from there.
  sandbox.WriteFile("deep/start.hpt", "Deep\r\n<inner.hpt>\r\n");
  sandbox.WriteFile("deep/inner.hpt", "Inner\r\n<..\\b.hpt>\r\n<DEEP\\gone.hpt>\r\n");
  sandbox.WriteFile("orphan.hpt", "Nobody links here\r\n");
  sandbox.WriteFile("deep/old.hpt", "Old\r\n");
  sandbox.WriteFile("deep/x/y/lost.HPT", "Lost\r\n");
  sandbox.WriteFile("ignored.txt", "not a page\r\n");
  // A page hxlink wrote before is nobody's orphan.
  sandbox.WriteFile("before.hpt", std::string(kHeader) + "Broken buttons\r\n");

  RunResult result = Hxlink(sandbox, {"start.hpt", "report.hpt"});
  EXPECT_EQ(result.status, 1) << result.out << result.err;
  EXPECT_EQ(WithoutSeconds(sandbox.ReadFile("report.hpt")),
            std::string(kHeader) +
                "Broken buttons\r\n"
                "<C:\\deep\\inner.hpt -\\2>  DEEP\\gone.hpt\r\n"
                "\r\nOrphan pages\r\n"
                "<C:\\orphan.hpt>\r\n"
                "<C:\\deep\\old.hpt>\r\n"
                "<C:\\deep\\x\\y\\lost.HPT>\r\n"
                "\r\nCounts\r\n"
                "  pages 5, buttons 9, broken 1, orphans 3, S seconds\r\n");
}

TEST(HxlinkCheck, NothingBrokenIsStatusZeroAndTheStartPageMayLieInASubfolder) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", kNoViewer);
  sandbox.WriteFile("doc/start.hpt", "Top\r\n<next.hpt>\r\n<dir /w>\r\n");
  sandbox.WriteFile("doc/next.hpt", "Next\r\n<start.hpt -\\1>\r\n");
  sandbox.WriteFile("outside.hpt", "not under the start page's folder\r\n");
  RunResult result = Hxlink(sandbox, {"doc\\start.hpt"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  const std::string page = sandbox.ReadFile("hxlink.hpt");
  EXPECT_TRUE(SectionButtons(page, "Broken buttons").empty()) << page;
  EXPECT_TRUE(SectionButtons(page, "Orphan pages").empty()) << page;
  EXPECT_NE(page.find("  pages 2, buttons 3, broken 0, orphans 0, "), std::string::npos) << page;
}

TEST(HxlinkCheck, ConfiguredButtonsAndOutputPage) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", "hxnav=\r\nbutton=[]\r\nhxlink.hpt=links.hpt\r\n");
  sandbox.WriteFile("start.hpt", "Top\r\n[gone.hpt]\r\n<not a button.hpt>\r\n");
  RunResult result = Hxlink(sandbox, {});
  EXPECT_EQ(result.status, 1) << result.out << result.err;
  ASSERT_TRUE(sandbox.Exists("links.hpt"));
  EXPECT_FALSE(sandbox.Exists("hxlink.hpt"));
  EXPECT_NE(sandbox.ReadFile("links.hpt")
                .find("Broken buttons\r\n[C:\\start.hpt -\\1]  gone.hpt\r\n\r\n"),
            std::string::npos)
      << sandbox.ReadFile("links.hpt");
}

TEST(HxlinkCheck, FailuresAndQuestions) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string existing_out;  // empty: none
    std::string input;
    int status;
    bool out_rewritten;
  } cases[] = {
      {"missing start page", {"nothere.hpt", "out.hpt"}, "", "x", 2, false},
      {"/B without a page", {"/B"}, "", "", 2, false},
      {"unknown option", {"--frobnicate"}, "", "", 2, false},
      // Without a terminal to answer on, the question is refused.
      {"other file, no terminal", {"start.hpt", "out.hpt"}, "mine\r\n", "\n", 2, false},
      {"own page, no question", {"start.hpt", "out.hpt"}, std::string(kHeader), "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox sandbox;
    sandbox.WriteFile("hxnav.ini", kNoViewer);
    sandbox.WriteFile("start.hpt", "Top\r\n");
    if (!c.existing_out.empty()) sandbox.WriteFile("out.hpt", c.existing_out);
    RunResult result = Hxlink(sandbox, c.args, c.input);
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    if (c.out_rewritten) {
      EXPECT_TRUE(sandbox.ReadFile("out.hpt").starts_with(std::string(kHeader) + "Broken"));
    } else if (!c.existing_out.empty()) {
      EXPECT_EQ(sandbox.ReadFile("out.hpt"), c.existing_out);
    } else {
      EXPECT_FALSE(sandbox.Exists("out.hpt"));
    }
  }
}

TEST(HxlinkCheck, TheOverwriteQuestionOnATerminal) {
  for (bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "another key");
    Sandbox sandbox;
    sandbox.WriteFile("hxnav.ini", kNoViewer);
    sandbox.WriteFile("start.hpt", "Top\r\n");
    sandbox.WriteFile("out.hpt", "mine\r\n");
    PtySession pty;
    ASSERT_TRUE(
        pty.Start(Program("hxlink"), {"start.hpt", "out.hpt"}, sandbox.Env(), sandbox.root()));
    ASSERT_TRUE(pty.WaitForText("C:\\out.hpt がすでにあります。オーバーライトするなら=(CR)"))
        << pty.Screen();
    ASSERT_TRUE(pty.WaitForText("中止なら=その他のキー")) << pty.Screen();
    pty.Send(enter ? keys::kEnter : "n");
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status));
    EXPECT_EQ(status, enter ? 0 : 2);
    EXPECT_EQ(sandbox.ReadFile("out.hpt").starts_with(kHeader), enter);
  }
}

// Ctrl+C in the middle of a long walk: status 130, and the page of the run
// before stays as it was.
TEST(HxlinkCheck, CtrlCKeepsThePreviousPage) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", kNoViewer);
  std::string start = "Start\r\n";
  const std::string button = "<a.hpt>\r\n";
  start.reserve(button.size() * 12000000);
  for (int i = 0; i < 12000000; ++i) start += button;  // some 100 MB of buttons
  sandbox.WriteFile("start.hpt", start);
  sandbox.WriteFile("a.hpt", "A\r\n");
  const std::string before = std::string(kHeader) + "Broken buttons\r\n";
  sandbox.WriteFile("hxlink.hpt", before);
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxlink"), {"start.hpt"}, sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(pty.WaitForText(".", 20000)) << pty.Screen();
  pty.Send("\x03");
  int status = -1;
  ASSERT_TRUE(pty.WaitExit(20000, &status)) << pty.Screen();
  EXPECT_EQ(status, 130) << pty.Screen();
  EXPECT_EQ(sandbox.ReadFile("hxlink.hpt"), before);
}

TEST(HxlinkCheck, MissingStartPageSaysSo) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", kNoViewer);
  RunResult result = Hxlink(sandbox, {"nothere.hpt"}, "x");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.out.find("Can't open [ C:\\nothere.hpt ] !"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Error end. Hit any key!"), std::string::npos) << result.out;
}

// A viewer that records its arguments and ends with status 7.
std::string StandInViewer(const Sandbox& sandbox, const std::string& name) {
  sandbox.WriteFile("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" +
                                       sandbox.Path("viewer.log") + "\"\nexit 7\n");
  chmod(sandbox.Path("bin/" + name).c_str(), 0755);
  return "PATH=" + sandbox.Path("bin") + ":/usr/bin:/bin";
}

TEST(HxlinkCheck, TheConfiguredViewerShowsThePageAndTheCheckKeepsItsStatus) {
  struct Case {
    std::string config;
    std::string viewer;  // the stand-in's name
    bool started;
  } cases[] = {
      {"", "hxnav", true},  // the viewer's own default
      {"hxnav=myview\r\n", "myview", true},
      {"hxnav=\r\n", "hxnav", false},  // none, for scripts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    Sandbox sandbox;
    sandbox.WriteFile("hxnav.ini", c.config);
    sandbox.WriteFile("start.hpt", "Top\r\n<gone.hpt>\r\n");
    RunResult result = Hxlink(sandbox, {"start.hpt"}, "", {StandInViewer(sandbox, c.viewer)});
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    if (c.started) {
      // The system's own viewer gets the DOS path, another program the host's.
      EXPECT_EQ(sandbox.ReadFile("viewer.log"),
                (c.viewer == "hxnav" ? "C:\\hxlink.hpt" : sandbox.Path("hxlink.hpt")) + "\n");
    } else {
      EXPECT_FALSE(sandbox.Exists("viewer.log"));
    }
  }
}

// The pages a grep over the page files finds with a button naming p8.hpt,
// as "C:\path -\N" (grep counts lines from 1, the start line from 0).
std::set<std::string> GrepLinksToP8(const Sandbox& sandbox) {
  RunResult grep =
      RunProgram(OnPath("grep"), {"-rniE", "--include=*.hpt", "< *(\\.\\.\\\\)?p8\\.hpt( |>)", "."},
                 sandbox.Env(), sandbox.root());
  EXPECT_EQ(grep.status, 0) << grep.err;
  std::set<std::string> found;
  std::istringstream lines(grep.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(':');
    const size_t second = line.find(':', colon + 1);
    std::string path = line.substr(2, colon - 2);  // without "./"
    std::replace(path.begin(), path.end(), '/', '\\');
    found.insert("C:\\" + path + " -\\" +
                 std::to_string(std::stoi(line.substr(colon + 1, second - colon - 1)) - 1));
  }
  return found;
}

TEST(HxlinkLinksHere, MatchesAGrepOverThePagesReached) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", kNoViewer);
  // Forty pages, half in a subfolder, each with random buttons; those to
  // p8.hpt are written in every way that names it.
  std::mt19937 random(31);
  auto folder_of = [](int i) { return i % 2 ? std::string("sub\\") : std::string(); };
  std::string start = "Start\r\n";
  for (int i = 0; i < 40; ++i) start += "<" + folder_of(i) + "p" + std::to_string(i) + ".hpt>\r\n";
  sandbox.WriteFile("start.hpt", start);
  for (int i = 0; i < 40; ++i) {
    std::string page = "Page " + std::to_string(i) + "\r\n";
    for (int b = 0; b < 6; ++b) {
      const int to = random() % 40;
      if (to != 8) {  // the links to p8 follow
        // From the subfolder a page of the top folder is "..\pN.hpt".
        const std::string up = i % 2 && to % 2 == 0 ? "..\\" : "";
        const std::string across = i % 2 == 0 && to % 2 ? "sub\\" : "";
        page += "see <" + up + across + "p" + std::to_string(to) + ".hpt>\r\n";
      }
    }
    // Every third page names p8 (or, now and then, only a name like it).
    if (i % 3 == 0 && i % 2) {
      page += "<..\\p8.hpt>\r\n";
    } else if (i % 3 == 0) {
      const char* spellings[] = {"<p8.hpt>", "<P8.HPT>", "< p8.hpt -\\2 >", "<p80.hpt>"};
      page += std::string(spellings[random() % 4]) + " text\r\n";
    }
    sandbox.WriteFile((i % 2 ? "sub/p" : "p") + std::to_string(i) + ".hpt", page);
  }
  sandbox.WriteFile("p80.hpt", "a name that begins alike\r\n");
  // Not reachable: grep finds it, what links here must not.
  sandbox.WriteFile("island.hpt", "Island\r\n<p8.hpt>\r\n");

  std::set<std::string> expected = GrepLinksToP8(sandbox);
  ASSERT_EQ(expected.erase("C:\\island.hpt -\\1"), 1u);
  ASSERT_GT(expected.size(), 5u);
  RunResult result = Hxlink(sandbox, {"/B", "p8.hpt", "start.hpt"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  const std::string page = sandbox.ReadFile("hxlink.hpt");
  EXPECT_EQ(SectionButtons(page, "Links to"), std::vector<std::string>{"C:\\p8.hpt"});
  const std::vector<std::string> listed = SectionButtons(page, "Linked from");
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected) << page;
  EXPECT_EQ(listed.size(), expected.size());

  // A page nothing links to: status 1, an empty list.
  result = Hxlink(sandbox, {"/B", "island.hpt", "start.hpt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(SectionButtons(sandbox.ReadFile("hxlink.hpt"), "Linked from").empty());
}

TEST(HxlinkLinksHere, TheDefaultStartIsTheTopmostStartPageAbove) {
  Sandbox sandbox;
  sandbox.WriteFile("hxnav.ini", kNoViewer);
  sandbox.WriteFile("notes/start.hpt", "Top\r\n<*a>\r\n<a\\b\\leaf.hpt>\r\n");
  sandbox.WriteFile("notes/a/start.hpt", "A\r\n<*b>\r\n");
  sandbox.WriteFile("notes/a/b/start.hpt", "B\r\n<leaf.hpt -\\4>\r\n");
  sandbox.WriteFile("notes/a/b/leaf.hpt", "Leaf\r\n");
  RunResult result = Hxlink(sandbox, {"/b", "notes\\a\\b\\leaf.hpt"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(
      SectionButtons(sandbox.ReadFile("hxlink.hpt"), "Linked from"),
      (std::vector<std::string>{"C:\\notes\\start.hpt -\\2", "C:\\notes\\a\\b\\start.hpt -\\1"}));
}

// An independent walk of a hypertext by its files, from what the pages hold:
// each line's first "<...>", a "*name" for that folder's start.hpt, a name
// with a "." (before any blank) that is no program and no ".txt" (bound in
// the samples) for a page; the rest is no page. Names are matched blind to
// case, as the host files are found.
struct IndependentCount {
  size_t pages = 0;
  size_t buttons = 0;
  std::set<std::string> reached;  // host paths, lower-cased
};

IndependentCount WalkByFiles(const std::filesystem::path& root, const std::string& start) {
  namespace fs = std::filesystem;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::map<std::string, fs::path> files;  // lower-cased path -> the file
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[lower(entry.path().lexically_normal().string())] = entry.path();
  IndependentCount count;
  std::vector<fs::path> queue{root / start};
  count.reached.insert(lower((root / start).lexically_normal().string()));
  for (size_t next = 0; next < queue.size(); ++next) {
    ++count.pages;
    std::ifstream in(queue[next], std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      const size_t open = line.find('<');
      const size_t close = line.find('>', open == std::string::npos ? 0 : open);
      if (open == std::string::npos || close == std::string::npos) continue;
      std::string target = line.substr(open + 1, close - open - 1);
      target.erase(0, target.find_first_not_of(' '));
      target.erase(target.find_last_not_of(' ') + 1);
      if (target.empty()) continue;
      ++count.buttons;
      if (target[0] == '*') {
        target = target.substr(1) + "\\start.hpt";
      } else {
        const size_t decider = target.find_first_of(" .");
        if (decider == std::string::npos || target[decider] == ' ') continue;
        const std::string extension = lower(target.substr(decider, 4));
        if (extension == ".exe" || extension == ".com" || extension == ".bat" ||
            extension == ".txt")
          continue;
        target = target.substr(0, target.find(' '));
      }
      std::replace(target.begin(), target.end(), '\\', '/');
      const fs::path page =
          target[0] == '/' ? root / target.substr(1) : queue[next].parent_path() / target;
      const std::string key = lower(page.lexically_normal().string());
      if (files.count(key) && count.reached.insert(key).second) queue.push_back(files[key]);
    }
  }
  return count;
}

TEST(HxlinkCheck, TheSampleHypertextAgreesWithAnIndependentWalk) {
  namespace fs = std::filesystem;
  Sandbox sandbox;
  const char* source = std::getenv("HX_SOURCE_DIR");
  fs::copy(
      fs::path(source != nullptr && *source != '\0' ? source : HX_SOURCE_DIR_DEFAULT) / "samples",
      sandbox.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(sandbox.Path("hxnav.ini"), std::ios::app) << "\r\nhxnav=\r\n";
  sandbox.WriteFile("docs/old/draft.hpt", "A draft nothing links to yet\r\n");
  const IndependentCount independent = WalkByFiles(sandbox.root(), "start.hpt");
  size_t page_files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sandbox.root()))
    if (entry.path().extension() == ".hpt") ++page_files;
  ASSERT_GT(independent.pages, 10u);

  RunResult result = Hxlink(sandbox, {"start.hpt", "links.hpt"});
  EXPECT_EQ(result.status, 1) << result.out << result.err;  // list.txt is made by a button
  const std::string page = sandbox.ReadFile("links.hpt");
  EXPECT_NE(page.find("  pages " + std::to_string(independent.pages) + ", buttons " +
                      std::to_string(independent.buttons) + ", "),
            std::string::npos)
      << page;
  // Every page file is reached or an orphan; the output page is neither.
  const std::vector<std::string> orphans = SectionButtons(page, "Orphan pages");
  ASSERT_EQ(orphans.size(), page_files - independent.reached.size()) << page;
  EXPECT_EQ(orphans, std::vector<std::string>{"C:\\docs\\old\\draft.hpt"});
  for (const std::string& orphan : orphans) {
    std::string host = orphan.substr(3);
    std::replace(host.begin(), host.end(), '\\', '/');
    std::string key = (fs::path(sandbox.root()) / host).lexically_normal().string();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(independent.reached.count(key), 0u) << orphan;
  }
  // The programs the samples name are found along PATH: only the file a
  // DOS command makes is missing.
  EXPECT_EQ(SectionButtons(page, "Broken buttons").size(), 1u) << page;
}

// The viewer's W key: what links to the page shown, in the viewer, whose
// buttons open each linking page at its line.
TEST(HxlinkViewer, WShowsWhatLinksHereAndEnterOpensTheLine) {
  Sandbox sandbox;
  sandbox.WriteFile("start.hpt", "Top page\r\n<guide.hpt>\r\n<target.hpt>\r\n");
  sandbox.WriteFile("guide.hpt", "Guide page\r\nline one\r\nline two\r\n<target.hpt -\\0>\r\n");
  sandbox.WriteFile("target.hpt", "Target page\r\n");
  PtySession pty;
  ASSERT_TRUE(pty.Start(Program("hxnav"), {"target.hpt"}, sandbox.Env(), sandbox.root()));
  ASSERT_TRUE(pty.WaitForText("Target page")) << pty.Screen();
  pty.Send("W");
  ASSERT_TRUE(pty.WaitForText("Linked from")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForText("C:\\start.hpt -\\2>  target.hpt")) << pty.Screen();
  ASSERT_TRUE(pty.WaitForText("C:\\guide.hpt -\\3>  target.hpt -\\0")) << pty.Screen();
  const std::string screen = pty.Screen();
  std::istringstream rows(screen);
  int row = 0;
  for (std::string line;
       std::getline(rows, line) && line.find("C:\\guide.hpt") == std::string::npos;)
    ++row;
  OpenLine(pty, row);
  ASSERT_TRUE(pty.WaitForText("Guide page")) << pty.Screen();
  EXPECT_TRUE(pty.WaitForCursorLine("<target.hpt -\\0>")) << pty.Screen();
}

}  // namespace
}  // namespace hx::test
