// Every program answers --help and --version the same way, leaves every other
// word to its own command line, and ends with a status a script can test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

// Runs the real programs without a terminal and compares their output and exit status with two
// tables. The help table drives both the --help and the --version test, and the status table
// drives the failures. Each test has a sandbox of its own, so files do not pass from one test to
// another, but the runs within a test share one folder.
struct HelpCase {
  const char* program;
  const char* usage;     // a line of its help text
  const char* japanese;  // a line of its Japanese help text, or nullptr
};

// Each text must appear in the output exactly as written, spaces included. It cannot be derived
// from the program's name: the line for hxplus begins with ystor.
const HelpCase kHelpCases[] = {
    {"hxnav", "hxnav [page] [-keyword] [-\\N]", nullptr},
    {"hxfk", "hxfk [key] [/R] [/F] [/W] [/V] [/?]", "探すファイル名"},
    {"hxtl", "hxtl [Start_file_name [Out_put_file_name] ]", "出力ファイル名"},
    {"hxtree", "hxtree path [/s][/?]", "サブディレクトリも含める"},
    {"hxplus", "ystor [file] [/\\dir] [/Sn]", "格納するファイル名"},
    {"hxmove", "Example:hxmove file_name full_path /go", "タグを持つファイル名"},
    {"hxcut", "hxcut f_name [/Wn] [/Tn] [/?]", "整形するファイル名"},
    {"hxreset", "deletes the session history file", nullptr},
    {"shiftwait", "waits until no Shift key is held", nullptr},
    {"hxcmd", "hxcmd [/c line]", nullptr},
};

class ProgramWords : public ::testing::Test {
 protected:
  // Runs with the sandbox's plain environment; a test that needs other variables calls RunProgram
  // itself.
  RunResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::string& input = "") {
    return RunProgram(Program(program), args, box.Env(), box.root(), input, 20000);
  }
  Sandbox box;
};

// No question is asked and nothing is read: standard input stays empty.
TEST_F(ProgramWords, HelpShowsTheUsageInEveryLanguageTheProgramSpeaks) {
  for (const HelpCase& c : kHelpCases) {
    SCOPED_TRACE(c.program);
    RunResult result = Run(c.program, {"--help"});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    const std::string out = result.out;  // UTF-8: the sandbox's locale
    EXPECT_NE(out.find(c.usage), std::string::npos) << out;
    if (c.japanese != nullptr) {
      EXPECT_NE(out.find(c.japanese), std::string::npos) << out;
    }
  }
  // hxtree writes its listing to the working folder, so a listing here would mean that --help was
  // taken for a path. Both spellings are tried because host file names can differ by case alone.
  EXPECT_FALSE(box.Exists("hxtree.hpt"));
  EXPECT_FALSE(box.Exists("HXTREE.HPT"));
}

// Where the help text of old names another program file, a line of ours names
// the program as installed; hxplus's also says that its defaults delete.
TEST_F(ProgramWords, HelpNamesTheProgramAsInstalled) {
  struct {
    const char* program;
    const char* line;
  } cases[] = {
      {"hxplus", "Installed as hxplus: hxplus [file] [/\\dir] [/Sn]"},
      {"hxplus", "Enter at both questions stores the file and then DELETES it"},
      {"hxcut", "Installed as hxcut: hxcut f_name [/Wn] [/Tn] [/Rrule] [/Hhang] [/?]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RunResult result = Run(c.program, {"--help"});
    EXPECT_NE(result.out.find(c.line), std::string::npos) << result.out;
  }
}

TEST_F(ProgramWords, VersionIsOneLineWithTheProgramsName) {
  for (const HelpCase& c : kHelpCases) {
    SCOPED_TRACE(c.program);
    RunResult result = Run(c.program, {"--version"});
    EXPECT_EQ(result.status, 0);
    // rfind with position 0 looks only at the start, so this is a prefix test.
    EXPECT_EQ(result.out.rfind(std::string(c.program) + " (hx) ", 0), 0u) << result.out;
    // The first newline must also be the last character: "hxfk (hx) 1\n" has 12 characters and its
    // newline at index 11. Empty output would pass here, since both sides become npos, but the
    // prefix test above rejects it.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << result.out;
  }
}

TEST_F(ProgramWords, HxcmdAnswersSlashQuestionMarkWithItsHelp) {
  RunResult result = Run("hxcmd", {"/?"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("hxcmd [/c line]"), std::string::npos) << result.out;
  // Any '>' counts as a prompt, so the help text itself must not contain one.
  EXPECT_EQ(result.out.find('>'), std::string::npos) << "no prompt: " << result.out;
}

// An option of the "--" form that a program does not know is refused with the
// usage and status 2: no question is asked (standard input is empty), and
// nothing is read or written.
TEST_F(ProgramWords, UnknownDoubleDashOptionIsRefusedWithTheUsage) {
  for (const HelpCase& c : kHelpCases) {
    for (const std::string word : {"--bogus", "--HELP", "--help2"}) {
      SCOPED_TRACE(std::string(c.program) + " " + word);
      RunResult result = Run(c.program, {word}, "");
      EXPECT_EQ(result.status, 2) << result.out << result.err;
      EXPECT_NE(result.out.find(std::string(c.program) + ": unknown option " + word),
                std::string::npos)
          << result.out;
      EXPECT_NE(result.out.find(c.usage), std::string::npos) << result.out;
      EXPECT_EQ(result.out.find("Yes or No"), std::string::npos) << result.out;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(box.root())) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
}

// Other words keep their meaning: a DOS switch a program does not know, a
// word of one dash, and "--" words after the first.
TEST_F(ProgramWords, OtherWordsKeepTheirMeaning) {
  RunResult tree = Run("hxtree", {"/q", "nosuch\\*.*"}, " ");
  EXPECT_NE(tree.out.find("File not found."), std::string::npos) << tree.out;
  RunResult finder = Run("hxfk", {"-helpme"}, "n");
  EXPECT_NE(finder.out.find("Yes or No"), std::string::npos) << finder.out;
  EXPECT_EQ(finder.out.find("Hxfk help"), std::string::npos) << finder.out;
  RunResult later = Run("hxmove", {"tags.hpt", "--help"});
  EXPECT_EQ(later.out.find("Command line help."), std::string::npos) << later.out;
  RunResult shell = Run("hxcmd", {"/c", "echo", "--bogus"});
  EXPECT_EQ(shell.status, 0);
  EXPECT_EQ(shell.out, "--bogus\n");
}

struct StatusCase {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  std::string input;
  // Passed to Sandbox::Env as overrides: "HXNAV=" sets the variable to nothing, while "HXNAV"
  // alone would unset it.
  std::vector<std::string> env;
  int status;
  const char* says;  // part of the message on the terminal
};

TEST_F(ProgramWords, FailuresEndWithTheirStatus) {
  box.WriteFile("memo.txt", "apples\r\n");
  box.WriteFile("tree.hpt", "Tree\r\n");
  box.WriteFile("memo/memo.hpt", ".Memo\r\n");
  box.WriteFile("memo/empty/empty.hpt", "");
  const StatusCase cases[] = {
      {"hxfk finds nothing",
       "hxfk",
       {"pears", "/Fmemo.txt"},
       "y",
       {},
       1,
       "キーワードはありませんでした"},
      {"hxfk has no file", "hxfk", {"pears", "/Fnone*.txt"}, "y", {}, 2, ""},
      {"hxreset without a history to delete", "hxreset", {}, "", {"HXNAV="}, 1, "hxnav.in@"},
      {"hxtl overwrite refused", "hxtl", {"start.hpt", "tree.hpt"}, "n", {}, 255, "tree.hpt"},
      {"hxcmd type of a missing file", "hxcmd", {"/c", "type", "none.txt"}, "", {}, 1, ""},
      {"hxtl without its start page", "hxtl", {"nosuch.hpt", "out.hpt"}, " ", {}, 1, "Error end."},
      {"hxtree without a file", "hxtree", {"nosuch\\*.*"}, " ", {}, 1, "File not found."},
      {"hxcut without its file",
       "hxcut",
       {"nosuch.txt"},
       "y ",
       {},
       1,
       "整形元ファイルがありません"},
      {"hxcut out of range", "hxcut", {"memo.txt", "/W0"}, " ", {}, 1, "32767"},
      {"hxplus with an empty index",
       "hxplus",
       {"memo.txt", "/\\empty"},
       " ",
       {},
       1,
       "Index file seek Error"},
      {"hxmove without its tag page", "hxmove", {"nosuch.hpt", "C:\\"}, "", {}, 1, "nosuch.hpt"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult result =
        RunProgram(Program(c.program), c.args, box.Env(c.env), box.root(), c.input, 20000);
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find(c.says), std::string::npos) << result.out;
    EXPECT_FALSE(result.out.empty() && result.err.empty()) << "a failure says what failed";
  }
  EXPECT_EQ(box.ReadFile("memo/memo.hpt"), ".Memo\r\n");
  EXPECT_EQ(box.ReadFile("memo.txt"), "apples\r\n");
}

// hxmove says that its tag page is missing before it asks anything.
TEST_F(ProgramWords, HxmoveReportsAMissingTagPageBeforeItsQuestion) {
  RunResult result = Run("hxmove", {"nosuch.hpt", "C:\\", "/go"}, "y");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("nosuch.hpt"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Yes or No"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace hx::test
