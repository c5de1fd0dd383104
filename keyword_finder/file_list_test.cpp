#include "keyword_finder/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace hx::keyword_finder {
namespace {

TEST(ReferenceButtonName, Cases) {
  struct Case {
    std::string line, name;
  } cases[] = {
      {"      2k< MEMO.TXT >\n", "MEMO.TXT"},
      {"      0k< C:\\DOC\\A.HPT >\n", "C:\\DOC\\A.HPT"},
      {"<prog.exe arg1 arg2> run it\n", "prog.exe"},
      {"<first> and <second>\n", "first"},
      {"\n", ""},
      {"----------C:\\DOC\\\n", ""},
      {"< >\n", ""},
      {"<open without close\n", ""},
      {"> before < \n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ReferenceButtonName(c.line, '<', '>'), c.name);
  }
  // With square brackets configured, <a> is ordinary text and is skipped.
  EXPECT_EQ(ReferenceButtonName("<a> [ b.txt ]", '[', ']'), "b.txt");
}

TEST(ListingRun, DecidedByWildcardsAndPathWord) {
  FinderRequest r;
  r.key_wildcard = true;
  EXPECT_TRUE(IsListingRun(r));
  r.target_wildcard = true;  // the target is the pattern, the key is searched
  // The key's own wildcard no longer matters here, because the target supplies the files.
  EXPECT_FALSE(IsListingRun(r));
  r.path_word = true;
  EXPECT_TRUE(IsListingRun(r));
  FinderRequest plain;
  EXPECT_FALSE(IsListingRun(plain));
}

// A pattern's list is also had by place, on the workers: the same files in
// the same order as Next gives. A listing leaves out the reference page
// wherever it falls in name order, in either case, and a name without a dot
// that matches a configured name with one; a search shows its files with
// their folder, which no reference name matches.
TEST(FileListSource, APatternsFilesByPlaceAreThoseNextGives) {
  test::Sandbox box;
  test::SandboxProcessEnv env(box);
  const std::vector<std::string> files = {"a.txt",  "HXTREE.HPT",  "b.hpt",  "hxtree.hpt",
                                          "notes",  "hxtrex.hpt",  "NOTES.", "z",
                                          "hxtree", "x.hxtree.hpt"};
  for (const std::string& name : files) box.WriteFile("DOC/" + name, "x\r\n");
  // A listing's pattern is taken in the current folder.
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(box.Path("DOC"));
  struct Case {
    std::vector<std::string> words;
    std::string reference, left_out;
  } cases[] = {{{"*.*"}, "", ""},
               {{"*.*"}, "hxtree.hpt", "HXTREE.HPT,hxtree.hpt,"},
               {{"*.*"}, "NOTES.", "notes.,NOTES.,"},
               {{"x", "/F*.*"}, "hxtree.hpt", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back() + " " + c.reference);
    FinderSettings settings;
    settings.reference_name = c.reference;
    FinderRequest request = ParseFinderCommandLine(c.words, "C:\\DOC\\", &settings);
    FileListSource by_next(request, settings), by_place(request, settings);
    std::vector<std::string> next;
    ListedFile file;
    while (by_next.Next(&file)) next.push_back(file.name + "|" + file.open_path);
    ASSERT_TRUE(by_place.Start());
    ASSERT_EQ(by_place.Count(), next.size());
    std::vector<std::string> placed(next.size());
    // Taken from the back, as workers may take them in any order.
    for (size_t seq = next.size(); seq-- > 0;) {
      by_place.FileAt(seq, &file);
      placed[seq] = file.name + "|" + file.open_path;
    }
    EXPECT_EQ(placed, next);
    EXPECT_EQ(next.size() + std::count(c.left_out.begin(), c.left_out.end(), ','), files.size());
    for (const std::string& shown : next) {
      EXPECT_EQ(c.left_out.find(shown.substr(0, shown.find('|')) + ","), std::string::npos)
          << shown;
    }
  }
  // Other lists are had by Next alone.
  FinderSettings settings;
  FinderRequest request = ParseFinderCommandLine({"x"}, "C:\\DOC\\", &settings);
  box.WriteFile("DOC/hxtree.hpt", "<a.txt>\r\n");
  FileListSource reference(request, settings);
  ASSERT_TRUE(reference.Start());
  EXPECT_EQ(reference.Count(), FileListSource::kCountUnknown);
  std::filesystem::current_path(was);
}

}  // namespace
}  // namespace hx::keyword_finder
