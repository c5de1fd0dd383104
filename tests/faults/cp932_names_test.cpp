// Host names that CP932 cannot hold are reachable: the programs open them by
// the name given on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

TEST(Cp932Names, HxcutReformatsAFileWhoseNameCp932CannotHold) {
  // é and ü are outside CP932, 한 too.
  for (std::string name : {"caf\xC3\xA9.txt",
                           "\xC3\xBC"
                           "ber.txt",
                           "한.txt"}) {
    SCOPED_TRACE(name);
    Sandbox box;
    const std::string line(100, 'a');
    box.WriteFile("WORK/" + name, line + "\r\n");
    RunResult r = RunProgram(Program("hxcut"), {name}, box.Env(), box.Path("WORK"), "yx");
    EXPECT_EQ(r.out.find("整形元ファイルがありません"), std::string::npos) << r.out;
    // Cut into lines: the file was found, read and written back.
    EXPECT_NE(box.ReadFile("WORK/" + name), line + "\r\n");
    EXPECT_NE(box.ReadFile("WORK/" + name).find("\r\na"), std::string::npos);
  }
}

TEST(Cp932Names, HxmoveReadsATagPageWhoseNameCp932CannotHold) {
  Sandbox box;
  box.WriteFile("caf\xC3\xA9.hpt", "<a.txt>\r\n");
  box.WriteFile("a.txt", "A");
  box.MakeDir("OUT");
  RunResult r =
      RunProgram(Program("hxmove"), {"caf\xC3\xA9.hpt", "OUT", "x", "y"}, box.Env(), box.root());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(box.ReadFile("OUT/a.txt"), "A");
}

// Korean and a byte that is no UTF-8: neither has a CP932 form.
const std::string kKorean = "한.txt";
const std::string kStray = "\xFF.txt";

TEST(Cp932Names, HxtreeListsThemAndThePageTurnsUtf8) {
  Sandbox box;
  box.WriteFile("hxnav.ini", "hxnav=echo\r\nhxtree=C:\\OUT\\TREE.HPT\r\n");
  box.MakeDir("OUT");
  for (const std::string& name : {kKorean, kStray, std::string("表.txt")})
    box.WriteFile("WORK/" + name, "");
  RunResult r = RunProgram(Program("hxtree"), {}, box.Env(), box.Path("WORK"));
  EXPECT_EQ(r.status, 0);
  // Name order of the DOS forms: "&#xD55C;", "&#xDCFF;", then 表 in CP932.
  EXPECT_EQ(box.ReadFile("OUT/TREE.HPT"),
            "\r\n----------C:\\WORK\\\r\n"
            "      0k< 한.txt >\r\n"
            "      0k< &#xDCFF;.txt >\r\n"
            "      0k< 表.txt >\r\n");
  // Named on the command line, the Korean file is listed by itself.
  RunProgram(Program("hxtree"), {kKorean}, box.Env(), box.Path("WORK"));
  EXPECT_EQ(box.ReadFile("OUT/TREE.HPT"), "\r\n----------C:\\WORK\\\r\n      0k< 한.txt >\r\n");
  // A byte's escape reads the same in either encoding: the page stays Shift-JIS.
  std::filesystem::remove(box.Path("WORK/" + kKorean));
  RunProgram(Program("hxtree"), {}, box.Env(), box.Path("WORK"));
  EXPECT_EQ(box.ReadFile("OUT/TREE.HPT"),
            "\r\n----------C:\\WORK\\\r\n"
            "      0k< &#xDCFF;.txt >\r\n      0k< " +
                Sjis("表") + ".txt >\r\n");
}

RunResult Hxcmd(const Sandbox& box, const std::string& line) {
  return RunProgram(Program("hxcmd"), {"/c", line}, box.Env(), box.root());
}

TEST(Cp932Names, HxcmdCopiesTypesListsRenamesAndDeletesThem) {
  Sandbox box;
  box.WriteFile(kKorean, "korean\r\n");
  box.WriteFile(kStray, "stray\r\n");
  // The names as typed (UTF-8) and as listed (the escape) both reach the files.
  EXPECT_EQ(Hxcmd(box, "copy 한.txt 국.txt").status, 0);
  EXPECT_EQ(box.ReadFile("국.txt"), "korean\r\n");
  EXPECT_EQ(Hxcmd(box, "copy &#xDCFF;.txt copy.txt").status, 0);
  EXPECT_EQ(box.ReadFile("copy.txt"), "stray\r\n");
  EXPECT_EQ(Hxcmd(box, "copy *.txt both.txt").status, 0);
  EXPECT_NE(box.ReadFile("both.txt").find("korean"), std::string::npos);
  EXPECT_NE(box.ReadFile("both.txt").find("stray"), std::string::npos);
  EXPECT_NE(Hxcmd(box, "type 한.txt").out.find("korean"), std::string::npos);
  // The console shows the character; a listing in a file holds the escape.
  RunResult dir = Hxcmd(box, "dir");
  EXPECT_NE(dir.out.find("한"), std::string::npos) << dir.out;
  ASSERT_EQ(Hxcmd(box, "dir >list.txt").status, 0);
  EXPECT_NE(box.ReadFile("list.txt").find("&#xD55C;"), std::string::npos)
      << box.ReadFile("list.txt");
  EXPECT_EQ(Hxcmd(box, "ren 한.txt 한국.txt").status, 0);
  EXPECT_EQ(box.ReadFile("한국.txt"), "korean\r\n");
  EXPECT_EQ(Hxcmd(box, "del &#xDCFF;.txt").status, 0);
  EXPECT_FALSE(box.Exists(kStray));
}

TEST(Cp932Names, HxplusStoresThemAndTheIndexKeepsItsEncoding) {
  struct Case {
    const char* name;
    std::string index_before, file, index_name;
  } cases[] = {
      {"Shift-JIS index: the escape", Sjis(".メモ\r\n"), kKorean, "&#xD55C;.txt"},
      {"UTF-8 index: the character", ".メモ\r\n", kKorean, "한.txt"},
      {"ASCII index turns UTF-8", ".Memo\r\n", kKorean, "한.txt"},
      {"a stray byte in a UTF-8 index", ".メモ\r\n", kStray, "&#xDCFF;.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
    box.WriteFile("memo/memo.hpt", c.index_before);
    box.WriteFile("DOC/" + c.file, "memo text\r\n");
    PtySession pty;
    ASSERT_TRUE(pty.Start(Program("hxplus"), {c.file, "/S4"}, box.Env(), box.Path("DOC")));
    ASSERT_TRUE(pty.WaitForText("指定を番号で:")) << pty.Screen();
    pty.Send("1");  // keep the source
    ASSERT_TRUE(pty.WaitForText("キーワード？:")) << pty.Screen();
    pty.Send("\r");
    int status = -1;
    ASSERT_TRUE(pty.WaitExit(5000, &status)) << pty.Screen();
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(box.Path("memo")))
      if (e.path().extension() != ".hpt") copies.push_back(e.path().filename().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(box.ReadFile("memo/" + copies[0]), "memo text\r\n");
    EXPECT_EQ(box.ReadFile("memo/memo.hpt"),
              c.index_before + c.index_name + "-<" + copies[0] + ">\r\n");
  }
}

TEST(Cp932Names, HxfkFindsAHitInThemAndNamesThemOnItsPage) {
  Sandbox box;
  box.WriteFile("hxnav.ini", "hxnav=noviewer.exe\r\n");
  box.WriteFile("DOC/" + kKorean, Sjis("一行目\r\nkey here\r\n"));
  box.WriteFile("DOC/" + kStray, "key there\r\n");
  PtySession pty;
  // The keyword holds a character CP932 lacks: it is found in a UTF-8 file.
  box.WriteFile("DOC/u.txt", "first\r\n키 key\r\n");
  ASSERT_TRUE(pty.Start(Program("hxfk"), {"key", "/F*.txt", "/V"}, box.Env(), box.Path("DOC")));
  ASSERT_TRUE(pty.WaitForText("Yes or No ?:")) << pty.Screen();
  pty.Send("y");
  ASSERT_TRUE(pty.WaitForText("Can't execute [noviewer.exe].")) << pty.Screen();
  pty.Send(" ");
  ASSERT_TRUE(pty.WaitExit());
  // The Korean name makes the page UTF-8; its Shift-JIS line is converted.
  EXPECT_EQ(box.ReadFile("DOC/hxfk.hpt"),
            "key\r\n<C:\\DOC\\한.txt -\\1> key here\r\n"
            "<C:\\DOC\\&#xDCFF;.txt -\\0> key there\r\n"
            "<C:\\DOC\\u.txt -\\1> 키 key\r\n");
  PtySession korean;
  ASSERT_TRUE(korean.Start(Program("hxfk"), {"키", "/F*.txt", "/V"}, box.Env(), box.Path("DOC")));
  ASSERT_TRUE(korean.WaitForText("Yes or No ?:")) << korean.Screen();
  korean.Send("y");
  ASSERT_TRUE(korean.WaitForText("Can't execute [noviewer.exe].")) << korean.Screen();
  korean.Send(" ");
  ASSERT_TRUE(korean.WaitExit());
  EXPECT_EQ(box.ReadFile("DOC/hxfk.hpt"), "키\r\n<C:\\DOC\\u.txt -\\1> 키 key\r\n");
}

TEST(Cp932Names, HxcutStillReportsAMissingFileAsMissing) {
  Sandbox box;
  RunResult r = RunProgram(Program("hxcut"), {"none.txt"}, box.Env(), box.root(), "yx");
  EXPECT_NE(r.out.find("整形元ファイルがありません"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace hx::test
