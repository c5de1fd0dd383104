// EUC-JP and UTF-16 files read as UTF-8, and EUC-JP written back.
#include "file_text.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding.h"
#include "tests/support/sandbox.h"
#include "text.h"

namespace hx {
namespace {

using test::Fixture;

TEST(FileText, EucJpReadsAsUtf8AndWritesBackByteForByte) {
  const std::string utf8 = Fixture("manpage_ls_ja.txt");
  const std::string euc = Fixture("manpage_ls_ja.euc-jp.txt");
  EXPECT_EQ(DetectFileEncoding(euc), FileEncoding::kEucJp);
  EXPECT_EQ(FileTextToUtf8(FileEncoding::kEucJp, euc), utf8);
  EXPECT_EQ(Utf8ToEucJp(utf8), euc);
}

TEST(FileText, EucJpBytesThatBeginNoCharacterComeBack) {
  // A lone lead byte, a byte no EUC-JP character begins with, a lone
  // half-width kana prefix and a lone supplementary prefix: each stands for
  // itself and is written back as it was.
  const std::string euc =
      "\xA4\xA2"
      "a\xA4"
      "b\x80\xFF"
      "c\x8E"
      "d\x8F\xA1"
      "e\xA4\xA2";
  const std::string utf8 = FileTextToUtf8(FileEncoding::kEucJp, euc);
  EXPECT_EQ(utf8.substr(0, 4), "あa");
  EXPECT_EQ(utf8.substr(utf8.size() - 4), "eあ");
  EXPECT_EQ(Utf8ToEucJp(utf8), euc);
}

TEST(FileText, EucJpCharacterWithoutUnicodeFormStaysWhole) {
  // A9 A1, F5 A1 (a user-defined row) and 8F A1 A1 have the form of
  // characters but no Unicode form: each is one code point, so that a
  // rewrite keeps it whole, and comes back as its bytes.
  for (const std::string euc : {"\xA9\xA1", "\xF5\xA1", "\x8F\xA1\xA1"}) {
    const std::string utf8 = FileTextToUtf8(FileEncoding::kEucJp, "a" + euc + "b");
    EXPECT_EQ(utf8.size(), 6u) << euc;
    EXPECT_EQ(Utf8SequenceLength(utf8, 1), 4u) << euc;
    EXPECT_EQ(Utf8ToEucJp(utf8), "a" + euc + "b");
  }
}

TEST(FileText, PiecesJoinToTheWholeConversion) {
  // A character cut by the end of a piece is held for the next, whatever the
  // cut: in EUC-JP, in UTF-16 of both orders with a surrogate pair.
  struct Form {
    FileEncoding encoding;
    std::string raw;
  };
  const Form forms[] = {
      {FileEncoding::kEucJp, "\xA4\xA2\x8E\xB1\xB4\xC1\xBB\xFA a\x8F\xB0\xA1z"},
      {FileEncoding::kUtf16Le, std::string("\xFF\xFE\x42\x30\x00\x00", 6)},
      {FileEncoding::kUtf16Be, std::string("\xFE\xFF\x30\x42\xD8\x3D\xDE\x00\x00z", 10)},
  };
  for (const Form& form : forms) {
    const std::string whole = FileTextToUtf8(form.encoding, form.raw);
    for (size_t cut = 0; cut <= form.raw.size(); ++cut) {
      FileTextDecoder decoder(form.encoding);
      std::string pieces;
      decoder.Decode(std::string_view(form.raw).substr(0, cut), false, &pieces);
      decoder.Decode(std::string_view(form.raw).substr(cut), true, &pieces);
      EXPECT_EQ(pieces, whole) << static_cast<int>(form.encoding) << " cut at " << cut;
    }
  }
  EXPECT_EQ(FileTextToUtf8(FileEncoding::kUtf16Le, std::string("\xFF\xFE\x42\x30\x00\x00", 6)),
            std::string("あ\0", 4));
  EXPECT_EQ(FileTextToUtf8(FileEncoding::kUtf16Be, forms[2].raw), "あ\U0001F600z");
}

// Long texts convert whole, however much longer their result is than they:
// an EUC-JP text both ways, and CP932 half-width kana (each byte three in
// UTF-8) with bytes that do not convert kept, or ending the conversion.
TEST(FileText, LongTextsConvertWhole) {
  std::string euc, utf8;
  for (int i = 0; i < 20000; ++i) {
    euc += "\xC6\xFC\xCB\xDC x\n";  // 日本 x
    utf8 += "日本 x\n";
  }
  EXPECT_EQ(FileTextToUtf8(FileEncoding::kEucJp, euc), utf8);
  EXPECT_EQ(Utf8ToEucJp(utf8), euc);
  const std::string kana(10000, '\xB1');  // ｱ
  std::string kana_utf8;
  for (size_t i = 0; i < kana.size(); ++i) kana_utf8 += "ｱ";
  std::string out;
  ASSERT_TRUE(Cp932ToUtf8(kana, &out));
  EXPECT_EQ(out, kana_utf8);
  ASSERT_TRUE(Cp932ToUtf8(kana + "\x80" + kana, &out, true));
  EXPECT_EQ(out, kana_utf8 + "\x80" + kana_utf8);
  EXPECT_FALSE(Cp932ToUtf8(kana + "\x80" + kana, &out, false));
  EXPECT_EQ(out, kana_utf8);
}

TEST(FileText, Utf16UnitsThatAreNoCharacterReadAsReplacement) {
  struct Case {
    const char* name;
    std::string raw;
    std::string expected;
  };
  const Case cases[] = {
      {"lone high surrogate",
       std::string("\x3D\xD8"
                   "a\0",
                   4),
       "\uFFFDa"},
      {"lone low surrogate",
       std::string("\x00\xDE"
                   "b\0",
                   4),
       "\uFFFDb"},
      {"odd byte at the end", std::string("c\0d", 3), "c\uFFFD"},
      {"no mark: little-endian", std::string("e\0", 2), "e"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileTextToUtf8(FileEncoding::kUtf16Le, c.raw), c.expected) << c.name;
}

TEST(FileText, Utf16FixtureReadsAsTheUtf8Text) {
  const std::string utf16 = Fixture("manpage_ls_ja.utf-16.txt");
  EXPECT_EQ(DetectFileEncoding(utf16), FileEncoding::kUtf16Le);
  EXPECT_EQ(FileTextToUtf8(FileEncoding::kUtf16Le, utf16), Fixture("manpage_ls_ja.txt"));
}

TEST(FileText, CharacterEucJpCannotHoldIsWrittenAsItsEscape) {
  EXPECT_EQ(Utf8ToEucJp("a\uD55Cb"), "a&#xD55C;b");
}

}  // namespace
}  // namespace hx
