/*
 * Checks how DOS text is turned into lines ending in LF and back, and how raw bytes pass through
 * files. One table of line end cases drives both the in-memory decoder and the buffered
 * TextReader, so the two cannot drift apart unnoticed. Writer tests read the stored bytes back
 * through the sandbox, past the text layer, to see the real CR LF. The last tests work on DosFile
 * directly, where position, limits and the failing side of a copy matter.
 */
#include "dos_text.h"

#include <gtest/gtest.h>

#include "dos_file.h"
#include "tests/support/sandbox.h"

namespace hx {
namespace {

// One input with its expected decoding; the name appears in the trace of a failing row.
struct LineEndCase {
  const char* name;
  std::string raw;
  std::string text;
};

// A CR is dropped only right before an LF, so "a\r\r\nb" keeps its first CR and becomes "a\r\nb".
// The byte 0x1A ends the text and is not part of it. Literals are broken after "\x1A" because a
// following "a" or "b" would be read as more hex digits.
const LineEndCase kLineEnds[] = {
    {"crlf", "a\r\nb\r\n", "a\nb\n"},
    {"lf only", "a\nb\n", "a\nb\n"},
    {"lone cr stays", "a\rb\r", "a\rb\r"},
    {"cr cr lf", "a\r\r\nb", "a\r\nb"},
    {"no final line end", "a\r\nlast", "a\nlast"},
    {"ctrl-z ends",
     "a\r\n\x1A"
     "b\r\n",
     "a\n"},
    {"ctrl-z first",
     "\x1A"
     "abc",
     ""},
    {"cr then ctrl-z", "a\r\x1A\n", "a\r"},
    {"empty", "", ""},
    {"only line ends", "\r\n\r\n\n\r\r\n", "\n\n\n\r\n"},
    {"shift-jis kept", "\x95\x5C\r\n", "\x95\x5C\n"},
};

TEST(DosTextDecode, EveryLineEndCase) {
  for (const LineEndCase& c : kLineEnds) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DosTextDecode(c.raw), c.text);
  }
}

TEST(DosTextEncode, LineEndsBecomeCrLf) {
  EXPECT_EQ(DosTextEncode("a\nb\n"), "a\r\nb\r\n");
  // Text without a final LF gets no line end added.
  EXPECT_EQ(DosTextEncode("x"), "x");
  EXPECT_EQ(DosTextEncode("\n\n"), "\r\n\r\n");
}

class TextFileTest : public ::testing::Test {
 protected:
  test::Sandbox sandbox_;
  // Takes sandbox_, so it must stay declared below it.
  test::SandboxProcessEnv env_{sandbox_};
};

// Puts "|" after each piece to make the borders visible in one string. Open is checked with
// EXPECT_TRUE because the ASSERT macros return without a value and do not compile in a function
// that returns a string.
std::string ReadAllPieces(const std::string& dos_path, size_t max_chars) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(dos_path));
  std::string all, piece;
  while (reader.ReadPiece(&piece, max_chars)) {
    EXPECT_LE(piece.size(), max_chars);
    all += piece + "|";
  }
  // Tells a normal end from a read error, as either could end the loop.
  EXPECT_FALSE(reader.Failed());
  return all;
}

TEST_F(TextFileTest, ReaderGivesTheSameLinesAsTheDecoder) {
  for (const LineEndCase& c : kLineEnds) {
    SCOPED_TRACE(c.name);
    sandbox_.WriteFile("t.txt", c.raw);
    TextReader reader;
    ASSERT_TRUE(reader.Open("C:\\t.txt"));
    std::string all;
    // The result must stay an int: a negative value means the end, and the byte 0x95 of the
    // Shift-JIS row has to arrive as a positive number or the loop would stop there.
    for (int ch; (ch = reader.GetChar()) >= 0;) all += static_cast<char>(ch);
    EXPECT_EQ(all, c.text);
  }
}

TEST_F(TextFileTest, PiecesStopAfterLineEndOrAtTheLimit) {
  sandbox_.WriteFile("t.txt", "abcdef\r\nxy\r\n\r\nz");
  // The limit counts decoded characters: "abcdef" breaks after 4, and "ef" with its LF makes 3
  // although the file holds 4 bytes there.
  EXPECT_EQ(ReadAllPieces("t.txt", 4), "abcd|ef\n|xy\n|\n|z|");
  EXPECT_EQ(ReadAllPieces("t.txt", 100), "abcdef\n|xy\n|\n|z|");
}

TEST_F(TextFileTest, CrLfAcrossTheReadBlockBoundary) {
  // The reader works in 64 KiB blocks: put a CR LF right across the border.
  std::string raw(65535, 'a');
  // The CR lands at offset 65535, the last byte of the first block, and the LF opens the second.
  // The reader must hold the CR back until it sees what follows.
  raw += "\r\nb";
  sandbox_.WriteFile("big.txt", raw);
  TextReader reader;
  ASSERT_TRUE(reader.Open("big.txt"));
  std::string piece;
  ASSERT_TRUE(reader.ReadPiece(&piece, 100000));
  EXPECT_EQ(piece, std::string(65535, 'a') + "\n");
  ASSERT_TRUE(reader.ReadPiece(&piece, 100000));
  EXPECT_EQ(piece, "b");
  EXPECT_FALSE(reader.ReadPiece(&piece, 100000));
  // Rewinding must also work after the end has been reached.
  ASSERT_TRUE(reader.Rewind());
  EXPECT_EQ(reader.GetChar(), 'a');
}

TEST_F(TextFileTest, BlocksJoinToTheDecodedText) {
  // Blocks end anywhere, a CR LF across the reader's 64 KiB border included,
  // and reading stops at Ctrl+Z; pieces and blocks mix.
  std::string raw = "ab\r\n" + std::string(65531, 'a') + "\r\nb\rc\r\n" + std::string(70000, 'd');
  // The first line takes 4 bytes and the run 65531, which puts the next CR at offset 65535 again.
  // What follows the 0x1A must not show up.
  sandbox_.WriteFile("big.txt", raw + "\x1a" + "gone");
  TextReader reader;
  ASSERT_TRUE(reader.Open("big.txt"));
  std::string all;
  // Takes one line as a piece first, so the blocks have to go on exactly where it stopped.
  ASSERT_TRUE(reader.ReadPiece(&all, 100));
  EXPECT_EQ(all, "ab\n");
  std::string_view block;
  int blocks = 0;
  while (reader.ReadBlock(&block)) {
    all += block;
    ++blocks;
  }
  EXPECT_FALSE(reader.Failed());
  // The decoded text is over 130000 characters, more than one 64 KiB block can give.
  EXPECT_GE(blocks, 2);
  EXPECT_EQ(all, DosTextDecode(raw));
}

TEST_F(TextFileTest, LargeWritesKeepTheirOrder) {
  // A large raw write goes out at once, after what the writer already holds.
  const std::string large(70000, 'L');
  TextWriter writer;
  ASSERT_TRUE(writer.Create("C:\\out.txt"));
  EXPECT_TRUE(writer.WriteRaw(large));
  EXPECT_TRUE(writer.Write("small\n"));
  // "small" may still be waiting in the writer here; it has to go out before these bytes or the
  // file would be out of order.
  EXPECT_TRUE(writer.WriteRaw(large));
  EXPECT_TRUE(writer.WriteRaw(large));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(sandbox_.ReadFile("out.txt"), large + "small\r\n" + large + large);
}

TEST_F(TextFileTest, MissingFileOrDirectoryFailsToOpen) {
  sandbox_.MakeDir("DIR");
  // A missing file, a directory and an unmapped drive. The directory needs a refusal of its own,
  // since POSIX lets one be opened for reading.
  for (const char* path : {"C:\\nothere.txt", "C:\\DIR", "Q:\\x.txt"}) {
    SCOPED_TRACE(path);
    TextReader reader;
    EXPECT_FALSE(reader.Open(path));
    std::string data;
    EXPECT_FALSE(ReadWholeFile(path, &data, 100));
  }
}

TEST_F(TextFileTest, WriterStoresCrLfAndAppends) {
  TextWriter writer;
  ASSERT_TRUE(writer.Create("C:\\out.txt"));
  EXPECT_TRUE(writer.Write("one\ntwo\n"));
  // Raw text keeps its bare LF, unlike the lines given to Write.
  EXPECT_TRUE(writer.WriteRaw("raw\n"));
  ASSERT_TRUE(writer.Close());
  // A closed writer can be used again, and Append continues behind the existing bytes.
  ASSERT_TRUE(writer.Append("C:\\out.txt"));
  EXPECT_TRUE(writer.Write("three\n"));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(sandbox_.ReadFile("out.txt"), "one\r\ntwo\r\nraw\nthree\r\n");
  // Appending to a file that does not exist creates it.
  ASSERT_TRUE(writer.Append("C:\\new.txt"));
  EXPECT_TRUE(writer.Write("n\n"));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(sandbox_.ReadFile("new.txt"), "n\r\n");
}

TEST_F(TextFileTest, WriterFlushesWhenDestroyed) {
  {
    TextWriter writer;
    ASSERT_TRUE(writer.Create("C:\\kept.txt"));
    // There is no Close: the end of the scope must bring the buffered text to disk before the file
    // is read back.
    writer.Write("kept\n");
  }
  EXPECT_EQ(sandbox_.ReadFile("kept.txt"), "kept\r\n");
}

TEST_F(TextFileTest, WriteErrorIsReported) {
  TextWriter writer;
  EXPECT_FALSE(writer.Create("C:\\no\\such\\dir\\x.txt"));
  // With no file open, writing fails instead of being held for later.
  EXPECT_FALSE(writer.Write("x\n"));
  DosFile full;  // every write to /dev/full fails with "no space"
  ASSERT_TRUE(full.Open("Z:\\dev\\full", DosFile::Mode::kWrite));
  writer.Attach(std::move(full));
  // The result is ignored, as a short text may just be buffered; the error has to surface at Close
  // at the latest.
  writer.Write("data\n");
  EXPECT_FALSE(writer.Close());
}

TEST_F(TextFileTest, WholeFileWithLimit) {
  // The length 6 is given because the bytes include a NUL, at which a plain literal would end.
  sandbox_.WriteFile("w.bin", std::string("a\r\n\x1A\0z", 6));
  std::string data;
  // Starts as true to show that success clears it.
  bool too_big = true;
  ASSERT_TRUE(ReadWholeFile("w.bin", &data, 6, &too_big));
  EXPECT_EQ(data, std::string("a\r\n\x1A\0z", 6));
  EXPECT_FALSE(too_big);
  // The limit is inclusive: 6 bytes pass with 6 and fail with 5.
  EXPECT_FALSE(ReadWholeFile("w.bin", &data, 5, &too_big));
  EXPECT_TRUE(too_big);
}

TEST_F(TextFileTest, CopyFileBytesTellsWhichSideFailed) {
  // More than one block, so the copy goes round its loop.
  const std::string bytes = std::string(100000, 'x') + "\x1A end";
  sandbox_.WriteFile("from.bin", bytes);
  {
    DosFile from, to;
    ASSERT_TRUE(from.Open("from.bin", DosFile::Mode::kRead));
    // Moves past the first byte to show that a copy starts at the current position, hence
    // substr(1) in the check.
    ASSERT_EQ(from.Seek(1, DosFile::Whence::kBegin), 1);
    ASSERT_TRUE(to.Create("to.bin"));
    EXPECT_EQ(CopyFileBytes(from, to), CopyResult::kDone);
    ASSERT_TRUE(to.Close());
  }
  // The 0x1A and the text behind it are copied too, as this is a copy of bytes.
  EXPECT_EQ(sandbox_.ReadFile("to.bin"), bytes.substr(1));
  {
    DosFile from, read_only;
    ASSERT_TRUE(from.Open("from.bin", DosFile::Mode::kRead));
    ASSERT_TRUE(read_only.Open("to.bin", DosFile::Mode::kRead));
    EXPECT_EQ(CopyFileBytes(from, read_only), CopyResult::kWriteFailed);
  }
  {
    DosFile write_only, to;
    ASSERT_TRUE(write_only.Open("from.bin", DosFile::Mode::kWrite));
    ASSERT_TRUE(to.Create("to.bin"));
    // A handle opened for writing cannot be read, so the source is the side reported.
    EXPECT_EQ(CopyFileBytes(write_only, to), CopyResult::kReadFailed);
  }
}

TEST_F(TextFileTest, ForEachBlockStopsWhenAsked) {
  sandbox_.WriteFile("big.bin", std::string(300000, 'b'));
  DosFile file;
  ASSERT_TRUE(file.Open("big.bin", DosFile::Mode::kRead));
  size_t blocks = 0, bytes = 0;
  // Stopping early still gives true: the callback's false on the second block is a request, not an
  // error.
  EXPECT_TRUE(ForEachBlock(file, [&](std::string_view block) {
    bytes += block.size();
    return ++blocks < 2;
  }));
  EXPECT_EQ(blocks, 2u);
  EXPECT_LT(bytes, 300000u);
  std::string rest;
  ASSERT_TRUE(ReadToEnd(file, &rest));
  // ReadToEnd goes on behind the second block, so the two counts add up to the whole file with
  // nothing skipped or read twice.
  EXPECT_EQ(bytes + rest.size(), 300000u);
}

TEST_F(TextFileTest, RawFileSeekTruncateSize) {
  DosFile file;
  ASSERT_TRUE(file.Create("raw.bin"));
  ASSERT_TRUE(file.Write("0123456789"));
  EXPECT_EQ(file.Size(), 10);
  EXPECT_EQ(file.Seek(4, DosFile::Whence::kBegin), 4);
  // Cuts at the current position, which the seek set to 4.
  ASSERT_TRUE(file.Truncate());
  EXPECT_EQ(file.Size(), 4);
  ASSERT_TRUE(file.Close());
  ASSERT_TRUE(file.Open("raw.bin", DosFile::Mode::kRead));
  char buf[16];
  // A read may return less than asked, here 4 of 16 bytes; the end of the file then gives 0.
  EXPECT_EQ(file.Read(buf, sizeof buf), 4);
  EXPECT_EQ(file.Read(buf, sizeof buf), 0);
  // The length is passed because the buffer has no terminating NUL.
  EXPECT_EQ(std::string(buf, 4), "0123");
}

}  // namespace
}  // namespace hx
