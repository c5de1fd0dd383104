// Tests of hxcut's configuration line and command-line words.
#include "reformatter/options.h"

#include <gtest/gtest.h>

namespace hx::reformatter {
namespace {

TEST(HxcutConfig, WidthLines) {
  // A width of 77 here means the line was ignored, since that is the default; 0 means the key
  // matched but no number followed it.
  struct {
    const char* line;
    long width;
  } cases[] = {
      {"width=40\n", 40}, {"WIDTH=30", 30}, {"  \t Width=25\n", 25}, {"width= 12", 12},
      {"width=abc", 0},   {"width=-3", -3}, {"width", 77},           {";width=5", 77},
      {"xwidth=5", 77},   {"", 77},         {"   \n", 77},           {"hxnav=width=5", 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Fresh settings for each case, so that no width carries over from the case before.
    Settings settings;
    ApplyConfigLine(c.line, &settings);
    EXPECT_EQ(settings.width, c.width);
  }
}

TEST(HxcutConfig, LaterLineWins) {
  Settings settings;
  ApplyConfigLine("width=40", &settings);
  // A line with another key between the two must leave the width alone.
  ApplyConfigLine("editor=vi", &settings);
  ApplyConfigLine("width=50", &settings);
  EXPECT_EQ(settings.width, 50);
}

TEST(HxcutWords, OptionsAndSource) {
  // The help column is compared with WantsHelp, not with the help field, so "/W10" alone expects
  // true: it names no source. The long file name must come back whole, however many characters it
  // has.
  struct {
    std::vector<std::string> words;
    long width, tab_size;
    std::string source;
    bool help;
  } cases[] = {
      {{"a.txt", "/W20", "/t4"}, 20, 4, "a.txt", false},
      {{"/w20", "/T4", "a.txt"}, 20, 4, "a.txt", false},
      {{"a.txt", "/W"}, 0, 8, "a.txt", false},
      {{"a.txt", "/x5", "/"}, 77, 8, "a.txt", false},
      {{"a.txt", "b.txt"}, 77, 8, "b.txt", false},
      {{"a.txt", "/?"}, 77, 8, "a.txt", true},
      {{"/W10"}, 10, 8, "", true},
      {{}, 77, 8, "", true},
      {{"C:\\DOC\\a very long name of a source file that is well over sixty-three "
        "characters.txt"},
       77,
       8,
       "C:\\DOC\\a very long name of a source file that is well over sixty-three "
       "characters.txt",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    Settings settings;
    ApplyWords(c.words, &settings);
    EXPECT_EQ(settings.width, c.width);
    EXPECT_EQ(settings.tab_size, c.tab_size);
    EXPECT_EQ(settings.source, c.source);
    EXPECT_EQ(WantsHelp(c.words, settings), c.help);
  }
}

TEST(HxcutConfig, RuleAndHangLines) {
  // The empty list checks the defaults. In the last case no line begins with an exact key: one
  // starts with a semicolon, one has a letter before the key, and one has a blank before the
  // equals sign.
  struct {
    std::vector<const char*> lines;
    LineRule rule;
    bool hang;
  } cases[] = {
      {{}, LineRule::kClassic, true},
      {{"rule=jlreq\r\n"}, LineRule::kJlreq, true},
      {{"  RULE=JLReq \n", "Hang=OFF\n"}, LineRule::kJlreq, false},
      {{"rule=jlreq", "rule=classic"}, LineRule::kClassic, true},
      {{"rule=jlreq", "rule=other"}, LineRule::kJlreq, true},
      {{"rule=", "hang=", "hang=no"}, LineRule::kClassic, true},
      {{"hang=off", "hang=on"}, LineRule::kClassic, true},
      {{";rule=jlreq", "xhang=off", "rule = jlreq"}, LineRule::kClassic, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    Settings settings;
    // The lines of a case share one Settings, so a later line acts on what the earlier ones left:
    // "rule=other" after "rule=jlreq" keeps jlreq.
    for (const char* line : c.lines) ApplyConfigLine(line, &settings);
    EXPECT_EQ(settings.rule.rule, c.rule);
    EXPECT_EQ(settings.rule.hang, c.hang);
    // Rule and hang lines must not disturb the width.
    EXPECT_EQ(settings.width, kDefaultWidth);
  }
}

TEST(HxcutWords, RuleAndHangSwitches) {
  // "/R" has an empty value, which is refused like an unknown one. "/H2" after it is refused too,
  // but bad_word keeps the first.
  struct {
    std::vector<std::string> words;
    LineRule rule;
    bool hang;
    std::string bad_word;
  } cases[] = {
      {{"a.txt", "/Rjlreq"}, LineRule::kJlreq, true, ""},
      {{"/rJLREQ", "/hoff", "a.txt"}, LineRule::kJlreq, false, ""},
      {{"a.txt", "/Rjlreq", "/Rclassic", "/Hoff", "/Hon"}, LineRule::kClassic, true, ""},
      {{"a.txt", "/Rjis", "/Rjlreq"}, LineRule::kJlreq, true, "/Rjis"},
      {{"a.txt", "/R", "/H2"}, LineRule::kClassic, true, "/R"},
      {{"a.txt", "/Hyes"}, LineRule::kClassic, true, "/Hyes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    Settings settings;
    ApplyWords(c.words, &settings);
    EXPECT_EQ(settings.rule.rule, c.rule);
    EXPECT_EQ(settings.rule.hang, c.hang);
    EXPECT_EQ(settings.bad_word, c.bad_word);
    // A refused switch still begins with a slash, so it is never taken as the source, wherever it
    // stands among the words.
    EXPECT_EQ(settings.source, "a.txt");
  }
}

TEST(HxcutWords, WidthAndTabSizeRange) {
  // Both limits are inside the range, so 1 and 32767 pass. Each failing case has just one value
  // out of range, so leaving out the check of either field would show.
  struct {
    long width, tab_size;
    bool ok;
  } cases[] = {{77, 8, true},  {1, 1, true},   {32767, 32767, true}, {0, 8, false},
               {77, 0, false}, {-5, 8, false}, {32768, 8, false},    {77, 100000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.tab_size);
    Settings settings;
    // The fields are set directly, which keeps number parsing out of this test.
    settings.width = c.width;
    settings.tab_size = c.tab_size;
    EXPECT_EQ(SettingsInRange(settings), c.ok);
  }
}

}  // namespace
}  // namespace hx::reformatter
