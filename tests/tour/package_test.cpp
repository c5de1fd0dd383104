// The Debian package: built by CPack from this build, it holds the ten
// programs, their manual pages and the sample hypertext, declares what the
// programs load, and its hxnav runs from where the package puts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace hx::test {
namespace {

class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    box_ = new Sandbox;
    const std::string build = fs::path(BinDir()).parent_path();
    made_ =
        RunProgram(OnPath("cpack"),
                   {"-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B", box_->Path("out")},
                   box_->Env(), box_->root(), "", 240000);
    for (const auto& entry : fs::directory_iterator(box_->Path("out"))) {
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    }
  }
  static void TearDownTestSuite() {
    delete box_;
    box_ = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(OnPath("dpkg-deb").empty()) << "dpkg-deb is not on the PATH";
    ASSERT_EQ(made_.status, 0) << made_.out << made_.err;
    ASSERT_FALSE(deb_.empty()) << made_.out;
  }
  RunResult DpkgDeb(const std::vector<std::string>& args) {
    return RunProgram(OnPath("dpkg-deb"), args, box_->Env(), box_->root());
  }

  static Sandbox* box_;
  static RunResult made_;
  static std::string deb_;
};
Sandbox* DebianPackage::box_ = nullptr;
RunResult DebianPackage::made_;
std::string DebianPackage::deb_;

TEST_F(DebianPackage, HoldsTheProgramsTheirManualPagesAndTheSamples) {
  RunResult list = DpkgDeb({"-c", deb_});
  ASSERT_EQ(list.status, 0) << list.err;
  for (const char* program : kProgramNames) {
    SCOPED_TRACE(program);
    // The path ends its line in the listing, so the newline keeps a longer name that merely begins
    // with the program's from matching.
    EXPECT_NE(list.out.find("./usr/bin/" + std::string(program) + "\n"), std::string::npos)
        << list.out;
    // No newline here: a compressed page, ending in .1.gz, matches too.
    EXPECT_NE(list.out.find("./usr/share/man/man1/" + std::string(program) + ".1"),
              std::string::npos);
  }
  EXPECT_NE(list.out.find("./usr/share/doc/hx/samples/start.hpt"), std::string::npos);
  EXPECT_NE(list.out.find("./usr/share/doc/hx/samples/hxnav.ini"), std::string::npos);
  EXPECT_NE(list.out.find("./usr/share/doc/hx/encodings.md"), std::string::npos);
  EXPECT_EQ(list.out.find("_test"), std::string::npos) << "no test program is packaged";
}

TEST_F(DebianPackage, DeclaresWhatTheProgramsLoad) {
  RunResult depends = DpkgDeb({"-f", deb_, "Depends"});
  EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;
  // The name is matched without its ABI number, so libutf8proc2 and libutf8proc3 both pass.
  EXPECT_NE(depends.out.find("libutf8proc"), std::string::npos) << depends.out;
}

// The programs go in without debugging symbols (this build keeps them).
TEST_F(DebianPackage, ProgramsAreStripped) {
  ASSERT_EQ(DpkgDeb({"-x", deb_, box_->Path("unpacked")}).status, 0);
  for (const char* program : kProgramNames) {
    SCOPED_TRACE(program);
    const std::string bytes = box_->ReadFile(std::string("unpacked/usr/bin/") + program);
    ASSERT_EQ(bytes.rfind("\x7f"
                          "ELF",
                          0),
              0u);
    EXPECT_EQ(bytes.find(".debug_info"), std::string::npos) << "debugging symbols packaged";
    EXPECT_EQ(bytes.find(".symtab"), std::string::npos) << "symbol table packaged";
  }
}

// Installed by dpkg into a root folder of its own, as it would be under /, and
// run from there by a user other than root: every program answers --help.
TEST_F(DebianPackage, InstalledByDpkgEveryProgramAnswersHelpForAnotherUser) {
  const std::string dpkg = OnPath("dpkg");
  ASSERT_FALSE(dpkg.empty()) << "dpkg is not on the PATH";
  const std::string root = box_->Path("root");
  for (const char* dir : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
    fs::create_directories(root + "/" + dir);
  box_->WriteFile("root/var/lib/dpkg/status", "");
  // The libraries the package depends on are the host's, not this root's.
  RunResult installed = RunProgram(dpkg,
                                   {"--root=" + root, "--log=/dev/null", "--force-depends",
                                    "--force-not-root", "--force-script-chrootless", "-i", deb_},
                                   box_->Env(), box_->root(), "", 120000);
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;

  // Another user must be able to reach the root folder.
  for (fs::path dir = root; dir != fs::path(box_->root()).parent_path().parent_path();
       dir = dir.parent_path()) {
    fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  const bool as_root = geteuid() == 0;
  const std::string setpriv = OnPath("setpriv");
  if (as_root) {
    ASSERT_FALSE(setpriv.empty()) << "setpriv is not on the PATH";
  }
  for (const char* program : kProgramNames) {
    SCOPED_TRACE(program);
    const std::string path = root + "/usr/bin/" + program;
    RunResult help =
        as_root ? RunProgram(setpriv,
                             {"--reuid=65534", "--regid=65534", "--clear-groups", path, "--help"},
                             box_->Env({"PATH=/usr/bin:/bin"}), "/")
                : RunProgram(path, {"--help"}, box_->Env({"PATH=/usr/bin:/bin"}), "/");
    EXPECT_EQ(help.status, 0) << help.out << help.err;
    EXPECT_NE(help.out.find(program), std::string::npos) << help.out;
  }
}

// A new user's first session with the packaged programs: a fresh home folder
// without any configuration, a folder of notes in both encodings, the start
// page created from the viewer's question, a button followed, a page stored
// in a memo box made on the way, V opening the memo index, hxfk and hxtree
// over the folder, and the status of every run.
class OwnNotesTrial : public DebianPackage {
 protected:
  void SetUp() override {
    DebianPackage::SetUp();
    ASSERT_EQ(DpkgDeb({"-x", deb_, home_.Path("pkg")}).status, 0);
    home_.WriteFile("notes/ideas.hpt", Sjis("アイデア\r\n<plan.txt>\r\n"));
    home_.WriteFile("notes/plan.txt", "plan: a keyword in UTF-8, 計画\n");
    home_.WriteFile("notes/shopping.txt", Sjis("買い物: keyword in Shift-JIS\r\n"));
    // The editor a new user's EDITOR names: here it writes the start page.
    home_.WriteFile("tools/noteedit",
                    "#!/bin/sh\ncp '" + home_.Path("tools/start.hpt") + "' \"$1\"\n");
    fs::permissions(home_.Path("tools/noteedit"), fs::perms::owner_all);
    home_.WriteFile("tools/start.hpt", "My notes\n<ideas.hpt>\n<hxtree /s>\n");
  }
  // The environment of a user who set nothing but PATH and EDITOR.
  std::vector<std::string> UserEnv() const {
    return home_.Env(
        {"HXNAV", "HXSESSION=1", "EDITOR=noteedit",
         "PATH=" + home_.Path("pkg/usr/bin") + ":" + home_.Path("tools") + ":/usr/bin:/bin"});
  }
  std::unique_ptr<PtySession> Start(const std::string& program,
                                    const std::vector<std::string>& args) {
    auto pty = std::make_unique<PtySession>();
    EXPECT_TRUE(
        pty->Start(home_.Path("pkg/usr/bin/" + program), args, UserEnv(), home_.Path("notes")));
    return pty;
  }
  static int Status(PtySession& pty) {
    int status = -1;
    EXPECT_TRUE(pty.WaitExit(10000, &status)) << pty.Screen();
    return status;
  }
  void Wait(PtySession& pty, const std::string& text) {
    ASSERT_TRUE(pty.WaitForText(text, 10000)) << "waiting for " << text << ":\n" << pty.Screen();
  }
  // Puts the cursor on line `row` of the first screen page and opens it.
  void Open(PtySession& pty, int row) {
    pty.Send(keys::kHome);
    ASSERT_TRUE(pty.WaitForCursor(0)) << pty.Screen();
    for (int i = 0; i < row; ++i) pty.Send(keys::kDown);
    ASSERT_TRUE(pty.WaitForCursor(row)) << pty.Screen();
    pty.Send(keys::kEnter);
  }

  Sandbox home_;
};

TEST_F(OwnNotesTrial, FromNothingToOwnNotes) {
  {
    SCOPED_TRACE("the first page, created from the question");
    auto pty = Start("hxnav", {});
    Wait(*pty, "-C:\\notes\\start.hpt- is not found. Create?  Yes or No:");
    pty->Send("y");
    EXPECT_EQ(Status(*pty), 0);
    EXPECT_EQ(home_.ReadFile("notes/start.hpt"), home_.ReadFile("tools/start.hpt"));
  }
  {
    SCOPED_TRACE("back on the new page, a button followed, a memo stored");
    auto pty = Start("hxnav", {});
    Wait(*pty, "My notes");
    Open(*pty, 1);
    Wait(*pty, "アイデア");
    pty->Send("p");
    Wait(*pty,
         "The memo box C:\\memo does not exist. Create it with its index C:\\memo\\memo.hpt?");
    pty->Send("y");
    Wait(*pty, "指定を番号で:");
    pty->Send("1");  // keep the page
    Wait(*pty, "キーワード？:");
    pty->Send("first idea\r");
    EXPECT_EQ(Status(*pty), 0);
    EXPECT_TRUE(home_.Exists("notes/ideas.hpt"));
    EXPECT_NE(home_.ReadFile("memo/memo.hpt").find("-first idea-"), std::string::npos);
  }
  {
    SCOPED_TRACE("V opens the memo index, its button the stored copy");
    auto pty = Start("hxnav", {});
    Wait(*pty, "アイデア");
    pty->Send("v");
    Wait(*pty, "-first idea-");
    Open(*pty, 1);
    Wait(*pty, "<plan.txt>");
    pty->Send(keys::kEsc);
    EXPECT_EQ(Status(*pty), 0);
  }
  {
    SCOPED_TRACE("hxtree /s from the start page's button: the map of the folder");
    auto pty = Start("hxnav", {"start.hpt"});
    Wait(*pty, "My notes");
    Open(*pty, 2);
    Wait(*pty, "C:\\notes\\shopping.txt");
    EXPECT_NE(pty->Screen().find("C:\\notes\\plan.txt"), std::string::npos) << pty->Screen();
    pty->Send(keys::kEsc);
    EXPECT_EQ(Status(*pty), 0);
  }
  {
    SCOPED_TRACE("hxfk finds the keyword in both encodings");
    auto pty = Start("hxfk", {"keyword", "/F*.txt"});
    Wait(*pty, "Yes or No ?:");
    pty->Send("y");
    Wait(*pty, "plan.txt");
    Wait(*pty, "shopping.txt");
    EXPECT_NE(pty->Screen().find("買い物"), std::string::npos) << pty->Screen();
    pty->Send(keys::kEsc);
    EXPECT_EQ(Status(*pty), 0);
  }
  {
    SCOPED_TRACE("failures a script can see");
    RunResult tree = RunProgram(home_.Path("pkg/usr/bin/hxtree"), {"nosuch\\*.*"}, UserEnv(),
                                home_.Path("notes"), " ");
    EXPECT_EQ(tree.status, 1) << tree.out;
    RunResult bogus =
        RunProgram(home_.Path("pkg/usr/bin/hxcut"), {"--bogus"}, UserEnv(), home_.Path("notes"));
    EXPECT_EQ(bogus.status, 2) << bogus.out;
    RunResult reset =
        RunProgram(home_.Path("pkg/usr/bin/hxreset"), {}, UserEnv(), home_.Path("notes"));
    EXPECT_EQ(reset.status, 0) << reset.out;
    EXPECT_FALSE(home_.Exists("hxnav.in@"));
  }
  // Nothing outside the home folder was written, and no configuration needed.
  EXPECT_FALSE(home_.Exists("hxnav.ini"));
}

}  // namespace
}  // namespace hx::test
