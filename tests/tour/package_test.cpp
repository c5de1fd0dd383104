// The Debian package: built by CPack from this build, it holds the ten
// programs, their manual pages and the sample hypertext, declares what the
// programs load, and its hxnav runs from where the package puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/sandbox.h"

namespace fs = std::filesystem;

namespace hx::test {
namespace {

// Builds the package with CPack once for the suite, then examines it through dpkg-deb.
// SetUpTestSuite leaves the sandbox, cpack's result and the path of the .deb in static members,
// and SetUp checks them before each test. The tests then list the package, read its Depends field,
// or unpack it and run hxnav from the unpacked tree.
class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    box_ = new Sandbox;
    const std::string build = fs::path(BinDir()).parent_path();
    // -B sends the package to the sandbox, so the loop below can only find one made by this run.
    // Packaging gets 240 seconds instead of the default 20.
    made_ = RunProgram(OnPath("cpack"),
                       {"-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B",
                        box_->Path("out")},
                       box_->Env(), box_->root(), "", 240000);
    for (const auto& entry : fs::directory_iterator(box_->Path("out"))) {
      // CPack also leaves its working folder here, so the extension picks out the package.
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    }
  }
  static void TearDownTestSuite() {
    delete box_;
    box_ = nullptr;
  }
  void SetUp() override {
    // The checks go from cause to effect: the tool, cpack's status, then the file, so the first
    // message names the earliest thing that went wrong.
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

// Unpacked into a folder of its own, as dpkg would install it under /.
TEST_F(DebianPackage, InstalledHxnavAnswersHelp) {
  // -x only unpacks the files: it runs no maintainer scripts and registers nothing, so the
  // system's package database is untouched.
  ASSERT_EQ(DpkgDeb({"-x", deb_, box_->Path("root")}).status, 0);
  RunResult help = RunProgram(box_->Path("root/usr/bin/hxnav"), {"--help"}, box_->Env(),
                              box_->root());
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("hxnav [page]"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace hx::test
