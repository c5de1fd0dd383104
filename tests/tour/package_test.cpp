// The Debian package: built by CPack from this build, it holds the ten
// programs, their manual pages and the sample hypertext, declares what the
// programs load, and its hxnav runs from where the package puts it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace hx::test {
namespace {

class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    box_ = new Sandbox;
    const std::string build = fs::path(BinDir()).parent_path();
    made_ = RunProgram(OnPath("cpack"),
                       {"-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B",
                        box_->Path("out")},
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
    EXPECT_NE(list.out.find("./usr/bin/" + std::string(program) + "\n"), std::string::npos)
        << list.out;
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
  EXPECT_NE(depends.out.find("libutf8proc"), std::string::npos) << depends.out;
}

// The programs go in without debugging symbols (this build keeps them).
TEST_F(DebianPackage, ProgramsAreStripped) {
  ASSERT_EQ(DpkgDeb({"-x", deb_, box_->Path("unpacked")}).status, 0);
  for (const char* program : kProgramNames) {
    SCOPED_TRACE(program);
    const std::string bytes = box_->ReadFile(std::string("unpacked/usr/bin/") + program);
    ASSERT_EQ(bytes.rfind("\x7f" "ELF", 0), 0u);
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

}  // namespace
}  // namespace hx::test
