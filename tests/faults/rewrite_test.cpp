// Rewrites and copies keep only the text, the file's permissions and its
// stored name; a file the user may not write is not rewritten; hxcut refuses
// a file whose bytes its result could not all keep.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/fault_support.h"
#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The result holds only the nine permission bits, so a setgid bit does not show here. A failed
// stat gives -1, which equals no mode, so a missing file fails the comparison instead of passing
// it. stat follows links: for a link this is the mode of the file it names.
int ModeOf(const std::string& host_path) {
  struct stat st;
  return stat(host_path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// The names the root folder holds.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // A folder is listed in no fixed order; sorting gives the same result on each run.
  std::sort(names.begin(), names.end());
  return names;
}

// A push-out page (first line "#*") with a button on line 1 to a program
// that cannot start: Enter reorders the page, then the runner fails.
constexpr char kPushOutPage[] = "#*\r\n<nosuch.exe>\r\nplain\r\n";

// An ASSERT that fails in here leaves only this helper, and the calling test goes on to its own
// checks.
void PressEnterOnLine1(PtySession& viewer) {
  // The viewer starts such a page at its end: two lines up is line 1.
  ASSERT_TRUE(viewer.WaitForText("<nosuch.exe>")) << viewer.Screen();
  viewer.Send("\x1b[A\x1b[A\r");
  ASSERT_TRUE(viewer.WaitForText("Can't execute")) << viewer.Screen();
  // The x answers the "Can't execute" message and Esc then ends the viewer. Waiting for the exit
  // means the page is read only when the viewer can no longer be writing it.
  viewer.Send("x\x1b");
  EXPECT_TRUE(viewer.WaitExit(5000)) << viewer.Screen();
}

TEST(PushOut, WritesOnlyTheTextUpToItsEnd) {
  Sandbox box;
  // The s suffix covers the whole joined literal, so the NUL is an ordinary byte of the page and
  // the CR LF after it is written too.
  box.WriteFile("PO.HPT", kPushOutPage +
                              "\x1a"
                              "hidden\r\ntail\x00\r\n"s);
  PtySession viewer;
  ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\PO.HPT"}, box.Env(), box.root()));
  PressEnterOnLine1(viewer);
  EXPECT_EQ(box.ReadFile("PO.HPT"), "#*\r\nplain\r\n<nosuch.exe>\r\n");
}

// The page is stored as po3.hpt but opened as PO3.HPT, so a rewrite that used the name it was
// given would show up as a second file.
TEST(PushOut, KeepsThePermissionsAndTheStoredName) {
  Sandbox box;
  box.WriteFile("po3.hpt", kPushOutPage);
  chmod(box.Path("po3.hpt").c_str(), 0600);
  PtySession viewer;
  ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\PO3.HPT"}, box.Env(), box.root()));
  PressEnterOnLine1(viewer);
  EXPECT_EQ(box.ReadFile("po3.hpt"), "#*\r\nplain\r\n<nosuch.exe>\r\n");
  EXPECT_EQ(ModeOf(box.Path("po3.hpt")), 0600);
  const std::vector<std::string> names = NamesIn(box.root());
  // Reading po3.hpt above does not rule out a stray PO3.HPT beside it, so the folder's real names
  // are searched, with case counting.
  EXPECT_EQ(std::count(names.begin(), names.end(), "PO3.HPT"), 0);
}

// Root may write a file whatever its mode, so the viewer runs as "nobody" to make 0444 count.
// PressEnterOnLine1 does not fit here, because one more message, "read only", comes before "Can't
// execute" and needs a key of its own. The program is still tried after the reordering was
// refused.
TEST(PushOut, LeavesAPageTheUserMayNotWrite) {
  Sandbox box;
  box.WriteFile("RO.HPT", kPushOutPage);
  chmod(box.Path("RO.HPT").c_str(), 0444);
  OpenToEveryone(box);
  PtySession viewer;
  ASSERT_TRUE(
      viewer.Start(kSetpriv, AsNobody(Program("hxnav"), {"C:\\RO.HPT"}), box.Env(), box.root()));
  ASSERT_TRUE(viewer.WaitForText("<nosuch.exe>")) << viewer.Screen();
  viewer.Send("\x1b[A\x1b[A\r");
  ASSERT_TRUE(viewer.WaitForText("read only")) << viewer.Screen();
  viewer.Send("x");
  ASSERT_TRUE(viewer.WaitForText("Can't execute")) << viewer.Screen();
  viewer.Send("x\x1b");
  EXPECT_TRUE(viewer.WaitExit(5000)) << viewer.Screen();
  EXPECT_EQ(box.ReadFile("RO.HPT"), kPushOutPage);
  EXPECT_EQ(ModeOf(box.Path("RO.HPT")), 0444);
}

// hxcut without a terminal: the answer "y" and a key for a message come from
// standard input.
RunResult Hxcut(const Sandbox& box, const std::vector<std::string>& args) {
  return RunProgram(Program("hxcut"), args, box.Env(), box.root(), "yx");
}

TEST(HxcutRewrite, KeepsThePermissions) {
  Sandbox box;
  box.WriteFile("secret.txt", "abcdef\r\n");
  chmod(box.Path("secret.txt").c_str(), 0600);
  RunResult r = Hxcut(box, {"SECRET.TXT", "/W3"});
  EXPECT_NE(r.out.find("Done!"), std::string::npos) << r.out;
  // Width 3 cuts the six letters into "abc" and "def"; the line end after the last line is not
  // written back.
  EXPECT_EQ(box.ReadFile("secret.txt"), "abc\r\ndef");
  EXPECT_EQ(ModeOf(box.Path("secret.txt")), 0600);
}

// Files whose reformatting would lose bytes, or that are no text, are left
// as they are, and so is the one backup of the last run.
TEST(HxcutRewrite, RefusesWhatItsResultCouldNotKeep) {
  // The literal with the NUL is split after \x00 because d, e and f are hex digits: written in one
  // piece, "\x00def" would be read as a single escape. Its s suffix keeps the bytes after the NUL.
  struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"lines after the Ctrl+Z",
       "text\r\n\x1a"
       "more text\r\nand more\r\n",
       "Ctrl+Z の後にデータ"},
      {"random bytes after it", "a\x1a\x01\xff\x80\r\n", "Ctrl+Z の後にデータ"},
      {"NUL bytes in the text",
       "abc\x00"
       "def\r\n"s,
       "NUL バイト"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("A.TXT", c.bytes);
    // The old backup has contents of its own, so a refusal that came only after the backup was
    // replaced would be noticed.
    box.WriteFile("_hxcut_.bak", "the last run's backup");
    RunResult r = Hxcut(box, {"A.TXT", "/W3"});
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(box.ReadFile("A.TXT"), c.bytes);
    EXPECT_EQ(box.ReadFile("_hxcut_.bak"), "the last run's backup");
    EXPECT_FALSE(box.Exists("_hxcut_.tmp"));
  }
}

// The helper Hxcut would run the program as the test's own user; this run goes through kSetpriv so
// that mode 0444 counts even when the tests run as root.
TEST(HxcutRewrite, LeavesAFileTheUserMayNotWrite) {
  Sandbox box;
  box.WriteFile("RO.TXT", "abcdef\r\n");
  chmod(box.Path("RO.TXT").c_str(), 0444);
  OpenToEveryone(box);
  RunResult r = RunProgram(kSetpriv, AsNobody(Program("hxcut"), {"RO.TXT", "/W3"}), box.Env(),
                           box.root(), "yx");
  EXPECT_NE(r.out.find("整形元ファイルに書き込めません。"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(box.ReadFile("RO.TXT"), "abcdef\r\n");
  EXPECT_FALSE(box.Exists("_hxcut_.bak"));
}

// The -1 defaults are what OwnerOf returns when stat fails, so a missing file never compares equal
// to 0:0.
struct Owner {
  int uid = -1;
  int gid = -1;
  bool operator==(const Owner&) const = default;
};
Owner OwnerOf(const std::string& host_path) {
  struct stat st;
  if (stat(host_path.c_str(), &st) != 0) return {};
  return {static_cast<int>(st.st_uid), static_cast<int>(st.st_gid)};
}
// symlink_status looks at the name itself, where status would describe the file behind the link. A
// name that does not exist also gives false, so a test that expects false should check the
// contents as well.
bool IsLink(const std::string& host_path) { return fs::is_symlink(fs::symlink_status(host_path)); }

// A folder whose new files take its group (mode 2775, a group of its own)
// holding a file 640 of root's group.
constexpr int kFolderGroup = 4242;
// Giving the folder a foreign group takes root, so the tests check for root before they call this.
void MakeSetgidFolder(const Sandbox& box, const std::string& folder) {
  box.MakeDir(folder);
  ASSERT_EQ(chown(box.Path(folder).c_str(), 0, kFolderGroup), 0);
  ASSERT_EQ(chmod(box.Path(folder).c_str(), 02775), 0);
}

TEST(RewriteKeepsTheFile, OwnerAndGroupInASetgidFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files a group";
  Sandbox box;
  MakeSetgidFolder(box, "DOC");
  box.WriteFile("DOC/A.TXT", "abcdef\r\n");
  box.WriteFile("DOC/PO.HPT", kPushOutPage);
  for (const char* file : {"DOC/A.TXT", "DOC/PO.HPT"}) {
    // Files made in DOC start with the folder's group, 4242, and are set back to 0:0 here. A
    // rewrite through a new file would get 4242 again unless the program restores the group, and
    // that is what the last loop looks for.
    ASSERT_EQ(chown(box.Path(file).c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(box.Path(file).c_str(), 0640), 0);
  }
  RunResult r = RunProgram(Program("hxcut"), {"A.TXT", "/W3"}, box.Env(), box.Path("DOC"), "yx");
  EXPECT_NE(r.out.find("Done!"), std::string::npos) << r.out;
  EXPECT_EQ(box.ReadFile("DOC/A.TXT"), "abc\r\ndef");

  PtySession viewer;
  ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\DOC\\PO.HPT"}, box.Env(), box.root()));
  PressEnterOnLine1(viewer);
  EXPECT_EQ(box.ReadFile("DOC/PO.HPT"), "#*\r\nplain\r\n<nosuch.exe>\r\n");

  for (const char* file : {"DOC/A.TXT", "DOC/PO.HPT"}) {
    SCOPED_TRACE(file);
    // The parentheses are needed: without them the macro would take the comma inside the braces as
    // the start of another argument.
    EXPECT_EQ(OwnerOf(box.Path(file)), (Owner{0, 0}));
    EXPECT_EQ(ModeOf(box.Path(file)), 0640);
  }
}

TEST(RewriteKeepsTheFile, RefusedWhenTheGroupCannotBeKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files a group";
  Sandbox box;
  OpenToEveryone(box);
  MakeSetgidFolder(box, "DOC");
  // Everyone may create files in DOC, so the refusal cannot come from a folder that "nobody" may
  // not write to.
  ASSERT_EQ(chmod(box.Path("DOC").c_str(), 02777), 0);
  // The user's own file in a group the user is not in.
  box.WriteFile("DOC/A.TXT", "abcdef\r\n");
  // The owner bits of 0640 let "nobody" read and write the file, so only its group, 0, stands in
  // the way of the rewrite.
  ASSERT_EQ(chown(box.Path("DOC/A.TXT").c_str(), kNobody, 0), 0);
  ASSERT_EQ(chmod(box.Path("DOC/A.TXT").c_str(), 0640), 0);
  RunResult r = RunProgram(kSetpriv, AsNobody(Program("hxcut"), {"A.TXT", "/W3"}), box.Env(),
                           box.Path("DOC"), "yx");
  EXPECT_NE(r.out.find("元ファイルの所有者とグループを保てません。"), std::string::npos)
      << r.out << r.err;
  EXPECT_EQ(box.ReadFile("DOC/A.TXT"), "abcdef\r\n");
  EXPECT_EQ(OwnerOf(box.Path("DOC/A.TXT")), (Owner{kNobody, 0}));
  EXPECT_FALSE(box.Exists("DOC/_hxcut_.tmp"));
  EXPECT_FALSE(box.Exists("DOC/_hxcut_.bak"));
}

TEST(RewriteKeepsTheFile, ALinkStaysALinkAndTheFileItNamesIsRewritten) {
  Sandbox box;
  box.WriteFile("REAL/real.txt", "abcdef\r\n");
  box.WriteFile("REAL/real.hpt", kPushOutPage);
  // A relative target is resolved from the link's own folder, here the root, not from the current
  // folder.
  fs::create_symlink("REAL/real.txt", box.Path("link.txt"));
  fs::create_symlink("REAL/real.hpt", box.Path("link.hpt"));

  RunResult r = RunProgram(Program("hxcut"), {"LINK.TXT", "/W3"}, box.Env(), box.root(), "yx");
  EXPECT_NE(r.out.find("Done!"), std::string::npos) << r.out;
  EXPECT_EQ(box.ReadFile("REAL/real.txt"), "abc\r\ndef");
  // Had the link itself been renamed to the backup, the backup would name the rewritten file and
  // the old text would be lost.
  EXPECT_FALSE(IsLink(box.Path("_hxcut_.bak")));
  EXPECT_EQ(box.ReadFile("_hxcut_.bak"), "abcdef\r\n");

  PtySession viewer;
  ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\LINK.HPT"}, box.Env(), box.root()));
  PressEnterOnLine1(viewer);
  EXPECT_EQ(box.ReadFile("REAL/real.hpt"), "#*\r\nplain\r\n<nosuch.exe>\r\n");
  EXPECT_EQ(box.ReadFile("_hxnav_.bak"), kPushOutPage);

  for (const char* link : {"link.txt", "link.hpt"}) {
    SCOPED_TRACE(link);
    EXPECT_TRUE(IsLink(box.Path(link)));
    EXPECT_EQ(fs::read_symlink(box.Path(link)).string().substr(0, 5), "REAL/");
  }
}

// In the second case "plain" has no line end and moves up between two lines, so it must gain one,
// and the result is a byte longer than the page was.
TEST(RewriteKeepsTheFile, PushOutKeepsThePagesLineEnds) {
  struct {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"LF alone", "#*\n<nosuch.exe>\nplain\n", "#*\nplain\n<nosuch.exe>\n"},
      {"LF alone, the last line without one", "#*\n<nosuch.exe>\nplain",
       "#*\nplain\n<nosuch.exe>\n"},
      {"CR LF", kPushOutPage, "#*\r\nplain\r\n<nosuch.exe>\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("PO.HPT", c.before);
    PtySession viewer;
    ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\PO.HPT"}, box.Env(), box.root()));
    PressEnterOnLine1(viewer);
    EXPECT_EQ(box.ReadFile("PO.HPT"), c.after);
  }
}

TEST(RewriteKeepsTheFile, AnLfPageNearTheLimitStaysLoadable) {
  // 65,000 bytes of LF lines: with CR LF they would pass the viewer's limit.
  std::string page = "#*\n<nosuch.exe>\n";
  while (page.size() < 65000) page += std::string(49, 'x') + "\n";
  Sandbox box;
  box.WriteFile("BIG.HPT", page);
  PtySession viewer;
  ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\BIG.HPT"}, box.Env(), box.root()));
  // The page opens at its end, far below the button, so the wait is for the filler and Home is
  // needed to get back to the top.
  ASSERT_TRUE(viewer.WaitForText("xxxx")) << viewer.Screen();
  viewer.Send("\x1b[H\x1b[B\r");  // Home, Down: line 1
  ASSERT_TRUE(viewer.WaitForText("Can't execute")) << viewer.Screen();
  viewer.Send("x\x1b");
  EXPECT_TRUE(viewer.WaitExit(5000)) << viewer.Screen();
  // Moving a line together with its LF changes no count, so the size must match exactly.
  EXPECT_EQ(box.ReadFile("BIG.HPT").size(), page.size());
  EXPECT_EQ(box.ReadFile("BIG.HPT").find('\r'), std::string::npos);
}

TEST(HxcutRewrite, WriteErrorOfTheWorkFileChangesNothing) {
  Sandbox box;
  SmallDisk disk(box.Path("DISK"), 64);
  HX_SKIP_UNLESS_MOUNTED(disk);
  // Both files must be written before Fill, while the disk still has room for them.
  box.WriteFile("DISK/A.TXT", std::string(30000, 'a'));
  box.WriteFile("DISK/_hxcut_.bak", "an older backup");
  disk.Fill();
  RunResult r = RunProgram(Program("hxcut"), {"A.TXT", "/W10"}, box.Env(), box.Path("DISK"), "yx");
  EXPECT_NE(r.out.find("作業用ファイル"), std::string::npos) << r.out;
  EXPECT_EQ(box.ReadFile("DISK/A.TXT"), std::string(30000, 'a'));
  EXPECT_EQ(box.ReadFile("DISK/_hxcut_.bak"), "an older backup");
  EXPECT_FALSE(box.Exists("DISK/_hxcut_.tmp"));  // the incomplete work file is removed
}

TEST(CopyMode, HxcmdCopyGivesTheCopyItsSourcesPermissions) {
  Sandbox box;
  box.WriteFile("a.txt", "private\r\n");
  chmod(box.Path("a.txt").c_str(), 0600);
  RunResult r = RunProgram(Program("hxcmd"), {"/c", "copy a.txt b.txt"}, box.Env(), box.root());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(box.ReadFile("b.txt"), "private\r\n");
  EXPECT_EQ(ModeOf(box.Path("b.txt")), 0600);
}

TEST(CopyMode, HxmoveCopiesKeepTheirSourcesPermissions) {
  Sandbox box;
  box.MakeDir("OUT");
  box.WriteFile("a.txt", "private\r\n");
  chmod(box.Path("a.txt").c_str(), 0640);
  box.WriteFile("tags.hpt", "<a.txt>\r\n");
  RunResult r = RunProgram(Program("hxmove"), {"tags.hpt", "OUT", "x", "y"}, box.Env(), box.root());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(box.ReadFile("OUT/a.txt"), "private\r\n");
  EXPECT_EQ(ModeOf(box.Path("OUT/a.txt")), 0640);
}

// The configuration names the memo page, and the copy is stored in that page's folder.
TEST(CopyMode, HxplusMemoCopyKeepsItsSourcesPermissions) {
  Sandbox box;
  box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
  box.WriteFile("memo/memo.hpt", ".Memo\r\n");
  box.WriteFile("DOC/A.TXT", ".Private\r\nline\r\n");
  chmod(box.Path("DOC/A.TXT").c_str(), 0600);
  PtySession store;
  ASSERT_TRUE(store.Start(Program("hxplus"), {"A.TXT"}, box.Env({"TZ=JST-9"}), box.Path("DOC")));
  ASSERT_TRUE(store.WaitForText("指定を番号で:"));
  store.Send("1");
  ASSERT_TRUE(store.WaitForText("キーワード？:"));
  // Enter alone leaves the keyword empty.
  store.Send("\r");
  ASSERT_TRUE(store.WaitExit(5000)) << store.Screen();
  // The copy's name is not known here, so whatever is not a .hpt page counts as one. Without the
  // count, a run that stored nothing would pass, since the loop would check no mode at all.
  int copies = 0;
  for (const auto& e : fs::directory_iterator(box.Path("memo"))) {
    if (e.path().extension() == ".hpt") continue;
    ++copies;
    EXPECT_EQ(ModeOf(e.path()), 0600) << e.path();
  }
  EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace hx::test
