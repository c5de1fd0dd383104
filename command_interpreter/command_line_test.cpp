// Line parsing, word splitting and batch argument substitution.
#include "command_interpreter/command_line.h"

#include <gtest/gtest.h>

#include "command_interpreter/dos_names.h"
#include "tests/support/sandbox.h"

namespace hx::command_interpreter {
namespace {

// Checks line parsing and the DOS name helpers through tables of literal input and expected
// result, each walked by one loop. The functions under test get all they need as arguments, so the
// rows are independent and can stand in any order. SCOPED_TRACE puts the row's input into a
// failure message, and the EXPECT macros let the later rows run after a failure. Double-byte names
// have checks of their own, because their second byte can equal an operator or a separator.
TEST(ParseLine, RedirectionsAndNames) {
  struct Case {
    const char* line;
    const char* command;
    const char* tail;
    const char* input;
    const char* output;
    bool append;
  } cases[] = {
      {"dir /w", "dir", " /w", "", "", false},
      {"dir/w", "dir", "/w", "", "", false},
      {"DIR /W", "DIR", " /W", "", "", false},
      {"dir >list.txt", "dir", "", "", "list.txt", false},
      {"dir>list.txt", "dir", "", "", "list.txt", false},
      {"echo hi >> log.txt", "echo", " hi", "", "log.txt", true},
      {"sort <in.txt >out.txt", "sort", "", "in.txt", "out.txt", false},
      {"type a.txt > b.txt rest", "type", " a.txt   rest", "", "b.txt", false},
      {"cd\\tmp", "cd", "\\tmp", "", "", false},
      {"cd..", "cd", "..", "", "", false},
      {"echo.", "echo", ".", "", "", false},
      {"md5sum x", "md5sum", " x", "", "", false},
      {"  copy  a b", "copy", "  a b", "", "", false},
      {"C:", "C:", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ParsedLine parsed = ParseLine(c.line);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.command, c.command);
    EXPECT_EQ(parsed.tail, c.tail);
    EXPECT_EQ(parsed.input_file, c.input);
    EXPECT_EQ(parsed.output_file, c.output);
    EXPECT_EQ(parsed.append, c.append);
  }
}

TEST(ParseLine, RefusesPipesAndEmptyRedirections) {
  // The parser gives up at the operator itself, so the error is all that is checked here; the
  // other fields are not filled in by then.
  EXPECT_EQ(ParseLine("dir | more").error, "Pipes are not supported\n");
  EXPECT_EQ(ParseLine("dir >").error, "Syntax error\n");
  EXPECT_EQ(ParseLine("sort < ").error, "Syntax error\n");
}

TEST(ParseLine, DoubleByteTrailBytesAreNoOperators) {
  // 0x81 0x7C is a full-width minus: its second byte is "|" and must not pipe.
  std::string name =
      "\x81\x7C"
      "a.txt";
  // The name stands both as an argument and as a redirection file because two separate loops of
  // the parser read them, and both must skip the trail byte.
  ParsedLine parsed = ParseLine("type " + name + " >" + name);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.tail, " " + name);
  EXPECT_EQ(parsed.output_file, name);
}

TEST(SplitWords, RunsOfBlanksCountOnce) {
  EXPECT_EQ(SplitWords("  a  b\tc "), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(SplitWords("   ").empty());
}

TEST(SubstituteBatchArguments, PercentDigitsAndDoublePercent) {
  // Entry 0 answers to %0, so three entries reach up to %2, and %3 and %9 must come out empty.
  std::vector<std::string> args = {"go.bat", "one", "two"};
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"copy %1 %2", "copy one two"},       {"echo %0", "echo go.bat"},
      {"echo [%3][%9]", "echo [][]"},       {"echo 100%%", "echo 100%"},
      {"echo %path% %x", "echo %path% %x"}, {"echo %", "echo %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SubstituteBatchArguments(c.line, args), c.expected);
  }
}

TEST(DosNames, WildcardDestinations) {
  // In "x?.txt" on "ab.doc" the "x" uses up the "a", so "?" takes the "b". "*." has an empty
  // extension, which drops the dot as well.
  struct Case {
    const char* pattern;
    const char* name;
    const char* expected;
  } cases[] = {
      {"*.bak", "a.txt", "a.bak"},    {"*.*", "a.txt", "a.txt"},       {"*", "a.txt", "a.txt"},
      {"x?.txt", "ab.doc", "xb.txt"}, {"new.*", "old.hpt", "new.hpt"}, {"*.", "a.txt", "a"},
      {"*.b", "noext", "noext.b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    EXPECT_EQ(ApplyWildcardName(c.pattern, c.name), c.expected);
  }
}

TEST(DosNames, DirectoryAndFileParts) {
  // A root keeps its backslash and a bare drive its colon; without them "\" would become the
  // current directory and "C:\" the drive's current one.
  struct Case {
    const char* path;
    const char* directory;
    const char* file;
  } cases[] = {
      {"C:\\DOC\\*.TXT", "C:\\DOC", "*.TXT"},
      {"\\*.*", "\\", "*.*"},
      {"C:\\A.TXT", "C:\\", "A.TXT"},
      {"C:*.*", "C:", "*.*"},
      {"*.*", "", "*.*"},
      {"sub/a.txt", "sub", "a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DirectoryPart(c.path), c.directory);
    EXPECT_EQ(FilePart(c.path), c.file);
  }
  // 表 ends in 0x5C, which is no separator.
  std::string hyou = test::Sjis("表");
  EXPECT_EQ(FilePart(hyou + ".txt"), hyou + ".txt");
  // The name's last byte equals a backslash, yet a real separator must still be added.
  EXPECT_EQ(JoinDosPath(hyou, "a"), hyou + "\\a");
  EXPECT_EQ(JoinDosPath("C:\\", "a"), "C:\\a");
  // No backslash goes in after the colon: "C:a" is relative to the drive's current directory,
  // "C:\a" is not.
  EXPECT_EQ(JoinDosPath("C:", "a"), "C:a");
  EXPECT_EQ(JoinDosPath("", "a"), "a");
}

}  // namespace
}  // namespace hx::command_interpreter
