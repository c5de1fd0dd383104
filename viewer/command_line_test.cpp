/*
 * Checks the command line in its two steps: words are first classified into optional arguments,
 * then those arguments are put into a viewer state. Most tests look at the first step alone; the
 * last two pass its result on to see the page position and the cut keyword.
 */
#include "viewer/command_line.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

TEST(CommandLine, ClassifiesWordsByFirstCharacter) {
  const StartArguments args = ParseCommandLine({"-\\30", "/x", "PAGE.HPT", "-key"});
  EXPECT_TRUE(args.has_words);
  EXPECT_EQ(args.page_path, "PAGE.HPT");
  EXPECT_EQ(args.start_line, 30);
  EXPECT_EQ(args.keyword, "key");
}

TEST(CommandLine, LaterWordOfSameKindWins) {
  const StartArguments args = ParseCommandLine({"A.HPT", "-\\5", "B.HPT", "-\\7", "-x", "-y"});
  EXPECT_EQ(args.page_path, "B.HPT");
  EXPECT_EQ(args.start_line, 7);
  EXPECT_EQ(args.keyword, "y");
}

TEST(CommandLine, StartLineNumberForms) {
  // The number is read up to the first character that does not fit, so "8x" gives 8 and "abc"
  // gives 0. "-5" is raised to 0, and even then the start line is set rather than absent.
  const struct {
    const char* word;
    long line;
  } cases[] = {{"-\\30", 30}, {"-\\ 12", 12}, {"-\\+4", 4}, {"-\\abc", 0},
               {"-\\", 0},    {"-\\-5", 0},   {"-\\8x", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ParseCommandLine({c.word}).start_line, c.line);
  }
}

TEST(CommandLine, DashAloneIsAnEmptyKeywordAndSlashWordsAreIgnored) {
  const StartArguments args = ParseCommandLine({"-", "/s"});
  // A lone dash sets the keyword to an empty string, which differs from no keyword. "/s" leaves no
  // trace but the has_words mark.
  EXPECT_EQ(args.keyword, "");
  EXPECT_FALSE(args.page_path);
  EXPECT_TRUE(args.has_words);
  EXPECT_FALSE(ParseCommandLine({}).has_words);
}

TEST(CommandLine, EmptyWordsAreNoWords) {
  EXPECT_FALSE(ParseCommandLine({""}).has_words);
  const StartArguments args = ParseCommandLine({"", "A.HPT", ""});
  EXPECT_TRUE(args.has_words);
  EXPECT_EQ(args.page_path, "A.HPT");
}

TEST(CommandLine, StartLineBecomesPageAndPendingRow) {
  ViewerState state;
  state.page_size = 24;
  ApplyStartArguments(ParseCommandLine({"-\\30"}), state);
  EXPECT_EQ(state.page_number, 1);
  EXPECT_EQ(state.pending_start_row, 6);
  EXPECT_EQ(state.cursor_row, 0);
}

TEST(CommandLine, LongKeywordIsCutToItsBuffer) {
  ViewerState state;
  ApplyStartArguments(ParseCommandLine({"-" + std::string(100, 'k')}), state);
  EXPECT_EQ(state.startup_keyword, std::string(63, 'k'));
}

}  // namespace
}  // namespace hx::viewer
