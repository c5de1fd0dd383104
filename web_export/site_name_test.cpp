// Site names: the mask that keeps names apart on a disk blind to case, the
// places of pages and copies, and relative URLs.
#include "web_export/site_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text_util.h"

namespace hx::web_export {
namespace {

// Tables of host names and paths are checked against the exact site names and URLs expected, so a
// change to the naming scheme shows up here. The cases go from single names to whole paths and
// then to links between site files. One test lower-cases the results to stand in for a disk that
// ignores case.
TEST(SiteComponent, MasksNamesThatHoldCapitalsOrTildes) {
  // The mask covers the extension's letters too: in "startS.hpt" the capital is fourth from the
  // end, giving binary 1000, or 8. The leading dot of ".Hidden" starts no extension, so its mask
  // goes last. The "\xFF" literal is split because the escape would otherwise take in the "a".
  const struct {
    const char* host;
    const char* site;
  } kCases[] = {
      {"start.hpt", "start.hpt"},
      {"START.HPT", "START~ff.HPT"},
      {"Start.hpt", "Start~80.hpt"},
      {"startS.hpt", "startS~8.hpt"},
      {"README", "README~3f"},
      {".Hidden", ".Hidden~20"},
      {"a~b.hpt", "a~b~0.hpt"},
      {"\xE6\x97\xA5\xE6\x9C\xAC.hpt", "\xE6\x97\xA5\xE6\x9C\xAC.hpt"},
      {"50%.hpt", "50%25.hpt"},
      {"\xFF"
       "a.txt",
       "%FFa.txt"},
  };
  for (const auto& c : kCases) EXPECT_EQ(SiteComponent(c.host), c.site) << c.host;
}

TEST(SiteComponent, NamesDifferingInCaseStayApartWhenCaseIsIgnored) {
  // "X" becomes "X~1", so a "~" must force a mask of its own: a file really named "x~1" would
  // otherwise fold onto it.
  const char* kNames[] = {"readme.txt", "README.TXT",   "Readme.txt",   "readme.TXT",
                          "rEADME.txt", "readme~1.txt", "readme~0.txt", "x",
                          "X",          "x~0",          "X~1"};
  std::set<std::string> folded;
  for (const char* name : kNames) {
    EXPECT_TRUE(folded.insert(ToLowerAscii(SiteComponent(name))).second) << name;
  }
}

TEST(SitePath, PagesAndCopiesBelowTheRootOrOutsideIt) {
  // "/rr/d.hpt" begins with "/r" but has no "/" after it, so it counts as outside the root. Each
  // folder name is masked by itself: "Sub" gives binary 100, or 4.
  const struct {
    const char* host;
    const char* page;
    const char* copy;
  } kCases[] = {
      {"/r/a.hpt", "a.hpt.html", "a.hpt"},
      {"/r/Sub/b.hpt", "Sub~4/b.hpt.html", "Sub~4/b.hpt"},
      {"/r/x", "x.html", "x"},
      {"/r/x.html", "x.html.html", "x~0.html"},
      {"/r/X.HTML", "X~1f.HTML.html", "X~1f.HTML"},
      {"/other/c.hpt", "~/other/c.hpt.html", "~/other/c.hpt"},
      {"/rr/d.hpt", "~/rr/d.hpt.html", "~/rr/d.hpt"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PageSitePath(c.host, "/r"), c.page) << c.host;
    EXPECT_EQ(FileSitePath(c.host, "/r"), c.copy) << c.host;
  }
  // No copy takes the name of a page.
  EXPECT_NE(FileSitePath("/r/x.html", "/r"), PageSitePath("/r/x", "/r"));
}

TEST(RelativeUrl, FromOneSiteFileToAnother) {
  // Only whole shared folders are skipped: "ab/" and "a/" share a letter, not a folder. The "%25"
  // in a site name is literal text, so its "%" is escaped again.
  const struct {
    const char* from;
    const char* to;
    const char* url;
  } kCases[] = {
      {"a.html", "b.html", "b.html"},
      {"sub/a.html", "b.html", "../b.html"},
      {"a.html", "sub/b.html", "sub/b.html"},
      {"s/t/a.html", "s/u/b.html", "../u/b.html"},
      {"ab/x.html", "a/y.html", "../a/y.html"},
      {"a.html", "\xE6\x97\xA5.hpt.html", "%E6%97%A5.hpt.html"},
      {"a.html", "c:d #1?.html", "c%3Ad%20%231%3F.html"},
      {"a.html", "50%25.hpt.html", "50%2525.hpt.html"},
  };
  for (const auto& c : kCases) EXPECT_EQ(RelativeUrl(c.from, c.to), c.url) << c.from << " " << c.to;
  EXPECT_EQ(UrlToRoot("a.html"), "");
  EXPECT_EQ(UrlToRoot("s/t/a.html"), "../../");
}

}  // namespace
}  // namespace hx::web_export
