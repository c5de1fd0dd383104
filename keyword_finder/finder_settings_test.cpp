#include "keyword_finder/finder_settings.h"

#include <gtest/gtest.h>

namespace hx::keyword_finder {
namespace {

FinderSettings Apply(const std::string& text) {
  FinderSettings settings;
  ApplyFinderConfig(text, &settings);
  return settings;
}

TEST(FinderConfig, DefaultsWithoutKeys) {
  // Keys must start at the first column, so the leading blank makes the last line match nothing.
  FinderSettings s = Apply("; hxnav=ignored\neditor=vi\n hxnav=indented\n");
  EXPECT_EQ(s.viewer_program, "hxnav.exe");
  EXPECT_EQ(s.result_name, "hxfk.hpt");
  EXPECT_EQ(s.reference_name, "");
  EXPECT_EQ(s.open_button, '<');
  EXPECT_EQ(s.close_button, '>');
}

TEST(FinderConfig, KeysBlindToCaseAndValuesEndAtBlank) {
  FinderSettings s = Apply("HXNAV=myview.exe --x\nHxfk=list.hpt\nBUTTON=[]\n");
  EXPECT_EQ(s.viewer_program, "myview.exe");
  EXPECT_EQ(s.reference_name, "list.hpt");
  EXPECT_EQ(s.open_button, '[');
  EXPECT_EQ(s.close_button, ']');
}

TEST(FinderConfig, LinesAreReadIn127CharacterPieces) {
  // What follows the first 127 characters is a line of its own; a line end
  // right after them ends no further piece.
  EXPECT_EQ(Apply(";" + std::string(126, 'x') + "hxfk=my.hpt\n").reference_name, "my.hpt");
  EXPECT_EQ(Apply(";" + std::string(125, 'x') + "hxfk=my.hpt\n").reference_name, "");
  EXPECT_EQ(Apply(std::string(127, 'x') + "\nhxnav=v.exe\n").viewer_program, "v.exe");
  // A value is cut where its piece ends.
  EXPECT_EQ(Apply("hxnav=" + std::string(121, 'v') + "tail\n").viewer_program,
            std::string(121, 'v'));
}

TEST(FinderConfig, ValueStopsAtShiftJisByte) {
  EXPECT_EQ(Apply("hxfk=C:\\\x95\\\\list.hpt\n").reference_name, "C:\\");
}

TEST(FinderConfig, ResultNameIsItsOwnKey) {
  // The character after the name is skipped, whatever it is.
  EXPECT_EQ(Apply("hxfk.hpt=found.hpt\n").result_name, "found.hpt");
  EXPECT_EQ(Apply("HXFK.HPT:found.hpt\n").result_name, "found.hpt");
  // A later line must begin with the name set before.
  FinderSettings chain = Apply("hxfk.hpt=a.hpt\nhxfk.hpt=b.hpt\na.hpt=c.hpt\n");
  // Once the name is a.hpt, the line for b.hpt no longer matches, but the a.hpt line does.
  EXPECT_EQ(chain.result_name, "c.hpt");
  // An empty name stands for the default and does not swallow other lines.
  FinderSettings empty = Apply("hxfk.hpt=\nhxnav=v.exe\n");
  EXPECT_EQ(empty.result_name, "");
  EXPECT_EQ(EffectiveResultName(empty), "hxfk.hpt");
  EXPECT_EQ(empty.viewer_program, "v.exe");
}

TEST(FinderConfig, ReadingStopsAfterTheHundredthBinding) {
  std::string text;
  for (int i = 0; i < 99; ++i) text += ".txt vi %s\n";
  EXPECT_EQ(Apply(text + "hxnav=v99.exe\n").viewer_program, "v99.exe");
  // The added binding is number 100, which stops reading before the hxnav line.
  EXPECT_EQ(Apply(text + ".txt vi\nhxnav=v100.exe\n").viewer_program, "hxnav.exe");
}

TEST(FinderConfig, ShortButtonLineIsIgnored) {
  // This line has 8 characters; both buttons need at least 9.
  FinderSettings s = Apply("button=[\n");
  EXPECT_EQ(s.open_button, '<');
  EXPECT_EQ(s.close_button, '>');
}

}  // namespace
}  // namespace hx::keyword_finder
