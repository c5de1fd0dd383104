#include "name_escape.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding.h"
#include "tests/support/sandbox.h"
#include "text.h"

namespace hx {
namespace {

using test::Sjis;

TEST(NameEscape, HostNamesToDosFormAndBack) {
  struct Case {
    const char* name;
    std::string host;
    std::string dos;
  } cases[] = {
      {"CP932 characters convert as ever", "表計算ｱ.txt", Sjis("表計算ｱ.txt")},
      {"hangul", "한.txt", "&#xD55C;.txt"},
      {"emoji, past the BMP", "\xF0\x9F\x98\x80", "&#x1F600;"},
      {"a tag character the converter would drop", "\xF3\xA0\x80\x80\x84", "&#xE0000;&#xDC84;"},
      {"a byte that is no UTF-8", "\xFF.txt", "&#xDCFF;.txt"},
      {"an encoded surrogate is three stray bytes", "\xED\xA0\x80", "&#xDCED;&#xDCA0;&#xDC80;"},
      {"a cut sequence at the end", "a\xE3\x81", "a&#xDCE3;&#xDC81;"},
      {"a wave dash CP932 folds into another", "\xE3\x80\x9C", "&#x301C;"},
      {"a yen sign CP932 writes as a backslash", "\xC2\xA5", "&#x00A5;"},
      {"an em dash CP932 folds into U+2015", "\xE2\x80\x94", "&#x2014;"},
      {"& alone", "a&b", "a&b"},
      {"literal &#x41;: no escape of ours", "&#x41;", "&#x41;"},
      {"literal &#x0041;: A is no escaped character", "&#x0041;", "&#x0041;"},
      {"literal &#xd55c;: lower case is not the written form", "&#xd55c;", "&#xd55c;"},
      {"literal &#x0D55C;: a leading zero is not the written form", "&#x0D55C;", "&#x0D55C;"},
      {"literal &#xD55C; keeps its & apart", "&#xD55C;", "&#x0026;#xD55C;"},
      {"literal &#xDCFF;", "x&#xDCFF;", "x&#x0026;#xDCFF;"},
      {"literal &#x0026;", "&#x0026;", "&#x0026;#x0026;"},
      {"mixed", "日本&한\xFF", Sjis("日本") + "&&#xD55C;&#xDCFF;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DosFormFromUtf8(c.host, kHostNameRules), c.dos);
    EXPECT_EQ(Utf8FromDosForm(c.dos), c.host);
  }
}

// The shortcut that skips the way back must see every character CP932
// folds or the converter drops: each one converts, comes back as another
// or as nothing, and is caught.
TEST(NameEscape, EveryCharacterCp932FoldsIsCaughtByTheShortcut) {
  int folded = 0;
  for (uint32_t cp = 0x80; cp < 0x110000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8, cp932, back;
    AppendUtf8(cp, &utf8);
    if (!Utf8ToCp932(utf8, &cp932, false)) continue;
    ASSERT_TRUE(Cp932ToUtf8(cp932, &back, false));
    if (back == utf8) continue;
    ++folded;
    EXPECT_TRUE(MayFoldInCp932("a" + utf8 + "b")) << std::hex << cp;
    EXPECT_EQ(DosFormFromUtf8(utf8, kHostNameRules).substr(0, 3), "&#x") << std::hex << cp;
  }
  EXPECT_GT(folded, 0);  // U+301C at least
  EXPECT_FALSE(MayFoldInCp932("日本語のページ「一覧」ｱ.txt"));
}

TEST(NameEscape, DosFormToHostDecodesOnlyTheWrittenEscapes) {
  struct Case {
    const char* name;
    std::string dos;
    std::string host;
  } cases[] = {
      {"an escape typed in a Shift-JIS page", "&#xD55C;" + Sjis("表"), "한表"},
      {"a broken CP932 byte passes unchanged", "a\x81", "a\x81"},
      {"an escape of a CP932 character is text", "&#x3042;", "&#x3042;"},
      {"past U+10FFFF is text", "&#x110000;", "&#x110000;"},
      {"a surrogate that is no byte is text", "&#xD800;", "&#xD800;"},
      {"an unfinished escape is text", "&#xD55C", "&#xD55C"},
      {"seven digits are text", "&#x001F600;", "&#x001F600;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8FromDosForm(c.dos), c.host);
  }
}

TEST(NameEscape, WordsKeepStrayBytesAndTextsKeepTheirEscapes) {
  // Words: bytes that are no UTF-8 pass unchanged (CP932 given as it is).
  EXPECT_EQ(DosFormFromUtf8(Sjis("三") + "한", kHostWordRules), Sjis("三") + "&#xD55C;");
  // An escape typed in a word stands for its character.
  EXPECT_EQ(DosFormFromUtf8("&#xDCFF;.txt", kHostWordRules), "&#xDCFF;.txt");
  // A name read from a UTF-8 page: an escape written there stands for its
  // character, and a stray byte gets its escape.
  EXPECT_EQ(NameFromText(TextEncoding::kUtf8, "한.txt"), "&#xD55C;.txt");
  EXPECT_EQ(NameFromText(TextEncoding::kUtf8, "&#xD55C;.txt"), "&#xD55C;.txt");
  EXPECT_EQ(NameFromText(TextEncoding::kUtf8,
                         "\xFF"
                         "表"),
            "&#xDCFF;" + Sjis("表"));
  EXPECT_EQ(NameFromText(TextEncoding::kShiftJis, "&#xD55C;.txt"), "&#xD55C;.txt");
}

TEST(NameEscape, NamesShowTheCharacterOfAnEscapeAndTextKeepsIt) {
  constexpr TextEncoding kSjis = TextEncoding::kShiftJis, kUtf8 = TextEncoding::kUtf8;
  // A name holding the escape of a character wants a UTF-8 page, which shows
  // the character; the other escapes read the same in either page.
  EXPECT_EQ(EncodingForName("<&#xD55C;.txt>", kSjis), kUtf8);
  EXPECT_EQ(EncodingForName("<&#xDCFF;.txt> &#x0026; &#x41; " + Sjis("表"), kSjis), kSjis);
  EXPECT_EQ(NameForPage(Sjis("表") + "&#xD55C;&#xDCFF;&#x0026;", kUtf8), "表한&#xDCFF;&#x0026;");
  EXPECT_EQ(NameForPage("&#xD55C;", kSjis), "&#xD55C;");
  // Text: what looks like an escape is text, in either page.
  EXPECT_TRUE(FitsShiftJis(kSjis, Sjis("文字参照 ") + "&#xD55C;"));
  EXPECT_EQ(ConvertForPage(kSjis, Sjis("表") + " &#xD55C;", kUtf8), "表 &#xD55C;");
  EXPECT_EQ(ConvertForPage(kUtf8, "&#xD55C; 한", kSjis), "&#xD55C; &#xD55C;");
  // A character CP932 folds into another has no place in a Shift-JIS page:
  // the name ¥.txt would read back as "\.txt".
  EXPECT_FALSE(FitsShiftJis(kUtf8, "\u00A5.txt"));
  EXPECT_FALSE(FitsShiftJis(kUtf8, "\u301C"));
  EXPECT_TRUE(FitsShiftJis(kUtf8,
                           "\uFF5E"
                           "表"));
}

// A DOS-form name composed: a decomposed kana becomes the CP932 character,
// a letter CP932 lacks the escape of its composed form, and a name with a
// stray byte or nothing to compose comes back as it was.
TEST(NameEscape, ComposedDosNames) {
  const struct {
    const char* what;
    std::string dos, composed;
  } cases[] = {
      {"decomposed kana", Sjis("か") + "&#x3099;" + Sjis("み.txt"), Sjis("がみ.txt")},
      {"letter CP932 lacks", "cafe&#x0301;.txt", "caf&#x00E9;.txt"},
      {"already composed", Sjis("が.txt"), Sjis("が.txt")},
      {"stray byte kept", Sjis("か") + "&#x3099;&#xDCFF;", Sjis("か") + "&#x3099;&#xDCFF;"},
      {"ASCII", "a&#x0026;b.txt", "a&#x0026;b.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ComposedDosName(c.dos), c.composed);
  }
}

}  // namespace
}  // namespace hx
