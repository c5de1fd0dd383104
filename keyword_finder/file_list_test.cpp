/*
 * Checks how a button's text becomes a file name, and how wildcards and the path word decide
 * between listing files and searching them.
 */
#include "keyword_finder/file_list.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hx::keyword_finder
