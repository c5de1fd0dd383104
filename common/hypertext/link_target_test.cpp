// What a button opens: the kind and the file the viewer's command line
// names, from a page in C:\DOC with ".txt" bound to vz.
#include "link_target.h"

#include <gtest/gtest.h>

namespace hx {
namespace {

// Pins down how button text turns into a command line. Table rows go through ExtractButton and
// then ResolveLink, so a row checks both steps together, while the folder test hands ResolveLink a
// target built in place. Web addresses are checked apart, on the prefix test alone. No files are
// needed: the results follow from the strings passed in.
TEST(ResolveLink, KindAndFileOfEachTarget) {
  // Bound in small letters, yet the row "notes.TXT" expects vz: the extension must match whatever
  // its case.
  const std::vector<ExtensionBinding> bindings = {{".txt", "vz"}};
  struct Case {
    std::string line;
    LinkKind kind;
    // Holds the quoted form undone, "my page.hpt", where command_line keeps "my%20page.hpt".
    std::string file;
    std::string command_line;
  } cases[] = {
      {"<menu.hpt>", LinkKind::kPage, "menu.hpt", "hxnav menu.hpt"},
      // The backslash of a start line comes before any colon: relative.
      {"<menu.hpt -\\5>", LinkKind::kPage, "C:\\DOC\\menu.hpt", "hxnav C:\\DOC\\menu.hpt -\\5"},
      {"<sub\\a.hpt>", LinkKind::kPage, "C:\\DOC\\sub\\a.hpt", "hxnav C:\\DOC\\sub\\a.hpt"},
      {"<*sub>", LinkKind::kPage, "C:\\DOC\\sub\\start.hpt", "hxnav C:\\DOC\\sub\\start.hpt"},
      {"<\\x\\b.hpt>", LinkKind::kPage, "\\x\\b.hpt", "hxnav \\x\\b.hpt"},
      {"<README.>", LinkKind::kPage, "README.", "hxnav README."},
      {"<notes.TXT>", LinkKind::kBoundFile, "notes.TXT", "vz notes.TXT"},
      {"<tool.exe /q>", LinkKind::kProgram, "tool.exe", "tool.exe /q"},
      {"<RUN.Bat>", LinkKind::kProgram, "RUN.Bat", "RUN.Bat"},
      {"<dir /w>", LinkKind::kDosCommand, "dir", "dir /w"},
      {"<DIR )list.txt>", LinkKind::kDosCommand, "DIR", "DIR >list.txt"},
      {"<README>", LinkKind::kCommand, "README", "README"},
      {"<cd>", LinkKind::kCommand, "cd", "cd"},
      {"<cd \\TMP>", LinkKind::kCommand, "C:\\DOC\\cd", "C:\\DOC\\cd \\TMP"},
      {"<\"my%20page.hpt\" -\\2>", LinkKind::kPage, "C:\\DOC\\my page.hpt",
       "hxnav \"C:\\DOC\\my%20page.hpt\" -\\2"},
      {"<\"a%20b.txt\">", LinkKind::kBoundFile, "C:\\DOC\\a b.txt", "vz \"C:\\DOC\\a%20b.txt\""},
      {"<\"my%20page.hpt\" junk>", LinkKind::kNothing, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ButtonTarget target;
    // An ASSERT, since without a button the target would be meaningless; it ends the test, so
    // later rows do not run.
    ASSERT_GT(ExtractButton(c.line, '<', '>', &target), 0);
    const ResolvedLink link = ResolveLink(target, bindings, "hxnav", 'C', "\\DOC");
    EXPECT_EQ(link.kind, c.kind);
    EXPECT_EQ(link.file, c.file);
    EXPECT_EQ(link.command_line, c.command_line);
  }
}

TEST(ResolveLink, AFolderThatWouldSplitTheLineQuotesTheFileNotTheArguments) {
  ButtonTarget target{"sub\\tool.exe /q", true};
  const ResolvedLink link = ResolveLink(target, {}, "hxnav", 'C', "\\MY DOC");
  EXPECT_EQ(link.kind, LinkKind::kProgram);
  EXPECT_EQ(link.file, "C:\\MY DOC\\sub\\tool.exe");
  // The blank of "\MY DOC" becomes %20 and the quotes close before " /q", so the argument stays a
  // word of its own.
  EXPECT_EQ(link.command_line, "\"C:\\MY%20DOC\\sub\\tool.exe\" /q");
}

TEST(WebAddress, SchemesBlindToCase) {
  for (const char* address :
       {"http://a.example", "HTTPS://a.example/x y", "mailto:me@x", "file:///tmp"})
    EXPECT_TRUE(IsWebAddress(address)) << address;
  // Near misses: one slash short, a scheme not listed, no scheme, and a leading blank, which is
  // not skipped.
  for (const char* other : {"http:/a", "ftp://a", "page.hpt", " https://a"})
    EXPECT_FALSE(IsWebAddress(other)) << other;
}

}  // namespace
}  // namespace hx
