/*
 * Checks the parser through a table of inputs and the lookups through a map with nested roots.
 * Each parsed map is flattened to one string, so a single comparison covers letters, roots and
 * their order. Several lookup paths sit on either side of a component boundary, where a plain
 * prefix match would pick the wrong drive.
 */
#include "drive_map.h"

#include <gtest/gtest.h>

namespace hx {
namespace {

std::string Describe(const DriveMap& map) {
  std::string out;
  for (const DriveMapping& d : map.drives()) out += std::string{d.letter, '='} + d.host_root + ";";
  return out;
}

TEST(DriveMapParse, Table) {
  struct Case {
    const char* hxdrives;
    const char* home;
    const char* drives;
  } cases[] = {
      {"", "/home/me", "C=/home/me;Z=/;"},
      {"C=/home/me;D=/mnt/data", "/x", "C=/home/me;D=/mnt/data;Z=/;"},
      {"c=/home/me/", "/x", "C=/home/me;Z=/;"},
      {"C=/;D=/d", "/x", "C=/;D=/d;"},
      {"C=/a;Z=/z", "/x", "C=/a;Z=/z;Y=/;"},
      {"C=/a;;bad;1=/n;D=relative;E=", "/x", "C=/a;Z=/;"},
      {"C=/a;C=/b", "/x", "C=/a;Z=/;"},
      {"C=//a//b//", "/x", "C=/a/b;Z=/;"},
      {"", "", "C=/;"},
      {"junk", "/h", "C=/h;Z=/;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hxdrives);
    EXPECT_EQ(Describe(DriveMap::Parse(c.hxdrives, c.home)), c.drives);
  }
}

TEST(DriveMapCovering, LongestRootOnComponentBoundary) {
  // Neither entry covers "/", so Parse adds Z, which catches "/home/mean"; the relative path
  // matches no root at all.
  DriveMap map = DriveMap::Parse("C=/home/me;D=/home/me/data", "/x");
  EXPECT_EQ(map.Covering("/home/me/a.txt")->letter, 'C');
  EXPECT_EQ(map.Covering("/home/me/data/a")->letter, 'D');
  EXPECT_EQ(map.Covering("/home/me/data")->letter, 'D');
  EXPECT_EQ(map.Covering("/home/me/database")->letter, 'C');
  EXPECT_EQ(map.Covering("/home/mean")->letter, 'Z');
  EXPECT_EQ(map.Covering("relative"), nullptr);
  EXPECT_EQ(map.Find('d')->host_root, "/home/me/data");
  EXPECT_EQ(map.Find('Q'), nullptr);
}

}  // namespace
}  // namespace hx
