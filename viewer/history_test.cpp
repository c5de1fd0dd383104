// History records: the path, the record format and the pop with its cut.
#include "viewer/history.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace hx::viewer {
namespace {

TEST(HistoryRecord, FormatKeepsOneLineOfThreeFields) {
  EXPECT_EQ(FormatHistoryRecord("C:\\DOC\\A.HPT", 1, 5), "C:\\DOC\\A.HPT 1 5");
  // Only a path that a blank or a control byte would split goes quoted.
  EXPECT_EQ(FormatHistoryRecord("C:\\DOC\\50%.HPT", 0, 2), "C:\\DOC\\50%.HPT 0 2");
  EXPECT_EQ(FormatHistoryRecord("C:\\MY DOC\\A.HPT", 0, 0), "\"C:\\MY%20DOC\\A.HPT\" 0 0");
  std::string injected = FormatHistoryRecord("C:\\A.HPT 9 9\r\nC:\\EVIL.HPT", 2, 3);
  EXPECT_EQ(injected.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(injected, "\"C:\\A.HPT%209%209%0D%0AC:\\EVIL.HPT\" 2 3");
}

TEST(HistoryRecord, OddPathsRoundTrip) {
  for (std::string path : {std::string("C:\\MY DOC\\A.HPT"), std::string("C:\\100%\\A.HPT"),
                           std::string("C:\\X%41.HPT"), std::string("C:\\50% (1)\\A.HPT"),
                           std::string("C:\\A\tB\nC.HPT"), test::Sjis("C:\\表\\予定.hpt")}) {
    SCOPED_TRACE(path);
    HistoryRecord record = LastHistoryRecord(FormatHistoryRecord(path, 4, 7) + "\r\n");
    ASSERT_TRUE(record.found);
    EXPECT_EQ(record.page_path, path);
    EXPECT_EQ(record.page_number, 4);
    EXPECT_EQ(record.cursor_row, 7);
    EXPECT_EQ(record.cut_length, 0u);
  }
}

TEST(HistoryRecord, PopTakesTheLastAndCutsAtItsLine) {
  const std::string first = "C:\\DOC\\A.HPT 0 3\r\n";
  const std::string second = "C:\\DOC\\B.HPT 1 5\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    bool found;
    std::string path;
    int page, row;
    size_t cut;
  } cases[] = {
      {"three records", first + second + "C:\\C.HPT 2 7\r\n", true, "C:\\C.HPT", 2, 7,
       (first + second).size()},
      {"one record", first, true, "C:\\DOC\\A.HPT", 0, 3, 0},
      {"no line end on the last", first + "C:\\X.HPT 0 1", true, "C:\\X.HPT", 0, 1, first.size()},
      {"LF line ends", "C:\\A 1 1\nC:\\B 2 2\n", true, "C:\\B", 2, 2, 9},
      {"text after a Ctrl+Z is no record",
       first + "\x1a"
               "C:\\Z.HPT 9 9\r\n",
       true, "C:\\DOC\\A.HPT", 0, 3, 0},
      {"a broken last line is dropped with it", first + "garbage\r\n", true, "C:\\DOC\\A.HPT", 0, 3,
       0},
      {"empty", "", false, "", 0, 0, 0},
      {"no record", "nothing here\r\n", false, "", 0, 0, 0},
      {"negative numbers are no record", "C:\\A -1 2\r\n", false, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryRecord record = LastHistoryRecord(c.bytes);
    EXPECT_EQ(record.found, c.found);
    if (!c.found) continue;
    EXPECT_EQ(record.page_path, c.path);
    EXPECT_EQ(record.page_number, c.page);
    EXPECT_EQ(record.cursor_row, c.row);
    EXPECT_EQ(record.cut_length, c.cut);
  }
}

// A push followed by a pop on history files as found on disk: the pushed
// position comes back and the readable text is as it was before the push.
TEST(HistoryFile, PushThenPopOnAnyContent) {
  const std::string record = "C:\\DOC\\A.HPT 0 3\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string after;  // the file after the pop
  } cases[] = {
      {"records", record, record},
      {"last line without line end", "C:\\X.HPT 0 1", "C:\\X.HPT 0 1\r\n"},
      {"a final Ctrl+Z", record + "\x1a", record},
      {"text after a Ctrl+Z",
       record + "\x1a"
                "C:\\Z.HPT 9 9\r\n",
       record},
      {"a Ctrl+Z in a line", "C:\\X.HPT\x1a 0 1\r\n", "C:\\X.HPT\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::Sandbox sandbox;
    test::SandboxProcessEnv env(sandbox);
    sandbox.WriteFile("hxnav.in@", c.bytes);
    ViewerState state;
    state.config.config_path = "C:\\hxnav.ini";
    state.page_path = "C:\\NEW.HPT";
    state.page_number = 2;
    state.cursor_row = 7;
    ASSERT_TRUE(PushHistory(state));

    ViewerState back;
    back.config.config_path = state.config.config_path;
    ASSERT_TRUE(PopHistory(back));
    EXPECT_EQ(back.page_path, "C:\\NEW.HPT");
    EXPECT_EQ(back.page_number, 2);
    EXPECT_EQ(back.cursor_row, 7);
    EXPECT_EQ(sandbox.ReadFile("hxnav.in@"), c.after);
  }
}

// A page named outside CP932: a Shift-JIS history holds its escape, a UTF-8
// one (begun with a byte-order mark) the character, and either pops the same
// DOS-form path.
TEST(HistoryFile, NamesOutsideCp932KeepTheHistorysEncoding) {
  const std::string utf8_record = "C:\\日本\\A.HPT 0 1\r\n";
  const struct {
    const char* name;
    std::string before, appended;
  } cases[] = {
      {"Shift-JIS history", test::Sjis(utf8_record), "C:\\&#xD55C;\\&#xDCFF;.HPT 0 7\r\n"},
      {"UTF-8 history", "\xEF\xBB\xBF" + utf8_record, "C:\\한\\&#xDCFF;.HPT 0 7\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::Sandbox sandbox;
    test::SandboxProcessEnv env(sandbox);
    sandbox.WriteFile("hxnav.in@", c.before);
    ViewerState state;
    state.config.config_path = "C:\\hxnav.ini";
    state.page_path = "C:\\&#xD55C;\\&#xDCFF;.HPT";
    state.cursor_row = 7;
    ASSERT_TRUE(PushHistory(state));
    EXPECT_EQ(sandbox.ReadFile("hxnav.in@"), c.before + c.appended);
    ViewerState back;
    back.config.config_path = state.config.config_path;
    ASSERT_TRUE(PopHistory(back));
    EXPECT_EQ(back.page_path, state.page_path);
    ASSERT_TRUE(PopHistory(back));
    EXPECT_EQ(back.page_path, test::Sjis("C:\\日本\\A.HPT"));
  }
}

// Shift-JIS paths whose bytes also read as UTF-8 come back as they went in,
// whatever the history held before them.
TEST(HistoryFile, ShiftJisPathsThatLookLikeUtf8ComeBackUnchanged) {
  const std::string paths[] = {
      "C:\\\xE3\x81\x82\x41.HPT",  // E3 81 82: also a UTF-8 character
      "C:\\\xEF\xBB\xBF.HPT",      // also a UTF-8 byte-order mark
      "C:\\\xD2\xBD.HPT",          // half-width kana, also a UTF-8 pair
  };
  for (const std::string& before : {std::string(), std::string("C:\\A.HPT 0 1\r\n")}) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(path + " after " + before);
      test::Sandbox sandbox;
      test::SandboxProcessEnv env(sandbox);
      sandbox.WriteFile("hxnav.in@", before);
      ViewerState state;
      state.config.config_path = "C:\\hxnav.ini";
      state.page_path = path;
      state.cursor_row = 3;
      ASSERT_TRUE(PushHistory(state));
      ViewerState second = state;
      second.page_path = path;
      ASSERT_TRUE(PushHistory(second));
      for (int i = 0; i < 2; ++i) {
        ViewerState back;
        back.config.config_path = state.config.config_path;
        ASSERT_TRUE(PopHistory(back));
        EXPECT_EQ(back.page_path, path);
      }
    }
  }
}

// Records keep the line in screen pages of 24, so a record comes back to
// its line whatever P was when it was written and is when it is read.
TEST(HistoryFile, RecordLeadsToItsLineAcrossScreenPageSizes) {
  const struct {
    int written_p, page_number, cursor_row;
    const char* record;
    int read_p, read_page, read_row;
  } cases[] = {
      {24, 1, 5, "C:\\A.HPT 1 5\r\n", 24, 1, 5},
      {13, 2, 4, "C:\\A.HPT 1 6\r\n", 24, 1, 6},  // line 30
      {24, 1, 6, "C:\\A.HPT 1 6\r\n", 13, 2, 4},
      {9, 0, 8, "C:\\A.HPT 0 8\r\n", 39, 0, 8},
      {39, 3, 38, "C:\\A.HPT 6 11\r\n", 1, 155, 0},  // line 155
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    test::Sandbox sandbox;
    test::SandboxProcessEnv env(sandbox);
    ViewerState state;
    state.config.config_path = "C:\\hxnav.ini";
    state.page_path = "C:\\A.HPT";
    state.page_size = c.written_p;
    state.page_number = c.page_number;
    state.cursor_row = c.cursor_row;
    ASSERT_TRUE(PushHistory(state));
    EXPECT_EQ(sandbox.ReadFile("hxnav.in@"), c.record);

    ViewerState back;
    back.config.config_path = state.config.config_path;
    back.page_size = c.read_p;
    ASSERT_TRUE(PopHistory(back));
    EXPECT_EQ(back.page_number, c.read_page);
    EXPECT_EQ(back.cursor_row, c.read_row);
  }
}

}  // namespace
}  // namespace hx::viewer
