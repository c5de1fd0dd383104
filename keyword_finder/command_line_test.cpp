/*
 * Checks how argument words become a FinderRequest by comparing the parsed fields with expected
 * values. The current directory is passed in as text, C:\DOC in the shared helper. Settings go in
 * and come out: configured page names shape the default target and the result path, while a button
 * option writes back into the same object.
 */
#include "keyword_finder/command_line.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace hx::keyword_finder {
namespace {

using test::Sjis;

// Without a settings argument the words meet fresh defaults that are dropped on return, so a /B in
// one call cannot reach the next. Pass an object to see what /B wrote.
FinderRequest Parse(const std::vector<std::string>& words, FinderSettings* settings = nullptr) {
  FinderSettings defaults;
  return ParseFinderCommandLine(words, "C:\\DOC", settings ? settings : &defaults);
}

TEST(FinderCommandLine, NoArgumentListsEverything) {
  FinderRequest r = Parse({});
  EXPECT_EQ(r.current_directory, "C:\\DOC\\");
  EXPECT_EQ(r.key, "*.*");
  EXPECT_TRUE(r.key_wildcard);
  EXPECT_FALSE(r.path_word);
  EXPECT_EQ(r.target_mode, TargetMode::kReference);
  EXPECT_EQ(r.target, "C:\\DOC\\hxtree.hpt");
  EXPECT_EQ(r.result_path, "C:\\DOC\\hxfk.hpt");
  EXPECT_EQ(r.pickup, PickupMode::kFirstLine);
}

TEST(FinderCommandLine, RootDirectoryGetsOneBackslash) {
  FinderSettings settings;
  FinderRequest r = ParseFinderCommandLine({}, "C:\\", &settings);
  EXPECT_EQ(r.current_directory, "C:\\");
  EXPECT_EQ(r.result_path, "C:\\hxfk.hpt");
}

TEST(FinderCommandLine, PathWords) {
  struct Case {
    std::string word, key, directory_part;
  } cases[] = {
      {"C:\\MEMO\\", "C:\\MEMO\\*.*", "C:\\MEMO\\"},
      {"C:\\MEMO", "C:\\MEMO", "C:\\"},
      {"\\MEMO\\*.TXT", "\\MEMO\\*.TXT", "\\MEMO\\"},
      {"C:*.TXT", "C:*.TXT", ""},
      // The 0x5C of a double-byte character is no separator.
      {Sjis("C:\\表"), Sjis("C:\\表"), "C:\\"},
      {Sjis("C:\\表\\"), Sjis("C:\\表\\*.*"), Sjis("C:\\表\\")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    FinderRequest r = Parse({c.word});
    EXPECT_TRUE(r.path_word);
    // Set even for C:\MEMO, which has no wildcard character. Together with path_word it makes
    // IsListingRun true, so a path word lists files instead of being searched for.
    EXPECT_TRUE(r.target_wildcard);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(r.directory_part, c.directory_part);
  }
}

TEST(FinderCommandLine, OptionsTargetsAndPickup) {
  // The path follows the option letter directly. With neither drive nor leading backslash it is
  // put under the current directory: sub\a.txt becomes C:\DOC\sub\a.txt.
  FinderRequest f = Parse({"memo", "/fsub\\a.txt"});
  EXPECT_EQ(f.target_mode, TargetMode::kFile);
  EXPECT_EQ(f.target, "C:\\DOC\\sub\\a.txt");
  EXPECT_EQ(f.directory_part, "C:\\DOC\\sub\\");
  EXPECT_FALSE(f.target_wildcard);

  FinderRequest r = Parse({"memo", "/RD:\\X\\list.hpt"});
  EXPECT_EQ(r.target_mode, TargetMode::kReference);
  EXPECT_EQ(r.target, "D:\\X\\list.hpt");
  EXPECT_EQ(r.directory_part, "");

  // The last target counts, with its mode.
  FinderRequest last = Parse({"memo", "/F\\a.txt", "/R\\b.hpt"});
  EXPECT_EQ(last.target_mode, TargetMode::kReference);
  // A leading backslash keeps the current directory from being put in front.
  EXPECT_EQ(last.target, "\\b.hpt");

  FinderRequest wild = Parse({"memo", "/F\\TXT\\*.TXT"});
  // The wildcard is in the target and the key stays a plain word, so this run searches the
  // matching files.
  EXPECT_TRUE(wild.target_wildcard);
  EXPECT_FALSE(wild.key_wildcard);

  EXPECT_EQ(Parse({"memo", "/w"}).pickup, PickupMode::kKeywordAndAfter);
  EXPECT_EQ(Parse({"memo", "/V"}).pickup, PickupMode::kWholeLine);
  EXPECT_TRUE(Parse({"memo", "/?"}).help);
  EXPECT_FALSE(Parse({"memo", "/X", "/"}).help);
}

TEST(FinderCommandLine, OptionWithoutPathIsAsIfAbsent) {
  // The first byte of 表 is above 0x7F and ends the path before it has a character, so the last
  // option acts like a bare /F and even the mode stays kReference.
  for (const std::string& option : std::vector<std::string>{"/F", "/R", "/r", Sjis("/F表")}) {
    SCOPED_TRACE(option);
    FinderRequest r = Parse({"memo", option});
    EXPECT_EQ(r.target_mode, TargetMode::kReference);
    EXPECT_EQ(r.target, "C:\\DOC\\hxtree.hpt");
    EXPECT_EQ(r.directory_part, "");
  }
}

TEST(FinderCommandLine, OptionPathEndsBeforeShiftJis) {
  FinderRequest r = Parse({"memo", Sjis("/F\\DOC\\a表.txt")});
  EXPECT_EQ(r.target, "\\DOC\\a");
  EXPECT_EQ(r.target_mode, TargetMode::kFile);
}

TEST(FinderCommandLine, KeyWords) {
  EXPECT_EQ(Parse({Sjis("日本語")}).key, Sjis("日本語"));
  // A later key word replaces an earlier one, and a blank inside a word ends the key.
  EXPECT_EQ(Parse({"  first", "second"}).key, "second");
  EXPECT_EQ(Parse({"two words"}).key, "two");
  EXPECT_FALSE(Parse({"memo"}).key_wildcard);
  EXPECT_TRUE(Parse({"*.txt"}).key_wildcard);
  EXPECT_TRUE(Parse({"a?c"}).key_wildcard);
  // A blank word is no key word.
  EXPECT_EQ(Parse({"memo", "  "}).key, "memo");
}

TEST(FinderCommandLine, ButtonOption) {
  FinderSettings settings;
  FinderRequest r = Parse({"/B[]", "memo"}, &settings);
  EXPECT_FALSE(r.help);
  EXPECT_EQ(settings.open_button, '[');
  EXPECT_EQ(settings.close_button, ']');
  Parse({"/B{"}, &settings);  // one character is not enough
  EXPECT_EQ(settings.open_button, '[');
}

TEST(FinderCommandLine, ConfiguredNames) {
  FinderSettings settings;
  settings.result_name = "C:\\OUT.HPT";
  settings.reference_name = "list.hpt";
  FinderRequest r = Parse({"memo"}, &settings);
  // The result page name is appended even when it is a full path.
  EXPECT_EQ(r.result_path, "C:\\DOC\\C:\\OUT.HPT");
  EXPECT_EQ(r.target, "C:\\DOC\\list.hpt");
  settings.result_name.clear();
  EXPECT_EQ(Parse({"memo"}, &settings).result_path, "C:\\DOC\\hxfk.hpt");
}

}  // namespace
}  // namespace hx::keyword_finder
