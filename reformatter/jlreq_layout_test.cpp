// Tests of hxcut's jlreq rule: the hard cases of Japanese line breaking, in
// every encoding that holds them, and the paragraphs around them.
#include "reformatter/jlreq_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reformatter/reformat.h"
#include "tests/support/sandbox.h"
#include "text.h"

namespace hx::reformatter {
namespace {

constexpr LineRuleSettings kJlreq{LineRule::kJlreq, true};
constexpr LineRuleSettings kJlreqNoHang{LineRule::kJlreq, false};

struct Case {
  const char* name;
  const char* text;  // UTF-8
  int width;
  const char* hanging;     // the result with hanging
  const char* no_hanging;  // the result with hang=off
  const char* classic;     // the default rule's result, to show what differs
};

// Each case in UTF-8, and in Shift-JIS when it holds the text.
void ExpectCase(const Case& c) {
  SCOPED_TRACE(c.name);
  for (TextEncoding encoding : {TextEncoding::kUtf8, TextEncoding::kShiftJis}) {
    SCOPED_TRACE(encoding == TextEncoding::kUtf8 ? "UTF-8" : "Shift-JIS");
    auto in = [&](const char* utf8) -> std::optional<std::string> {
      if (encoding == TextEncoding::kUtf8) return std::string(utf8);
      std::optional<std::string> sjis = TextToShiftJis(TextEncoding::kUtf8, utf8);
      if (sjis && TextToUtf8(TextEncoding::kShiftJis, *sjis) != utf8) return std::nullopt;
      return sjis;
    };
    const std::optional<std::string> text = in(c.text);
    if (!text) continue;
    // Both forms break alike on a terminal that draws ambiguous characters
    // (―, ※, →) two columns wide, as the Shift-JIS form counts them.
    SetAmbiguousWide(encoding == TextEncoding::kUtf8);
    EXPECT_EQ(ReformatText(*text, c.width, 8, encoding, kJlreq), *in(c.hanging));
    EXPECT_EQ(ReformatText(*text, c.width, 8, encoding, kJlreqNoHang), *in(c.no_hanging));
    EXPECT_EQ(ReformatText(*text, c.width, 8, encoding), *in(c.classic));
    SetAmbiguousWide(false);
  }
}

TEST(JlreqRule, BracketsAndPunctuation) {
  const Case cases[] = {
      {"an opening bracket goes down with what it opens, a closing one stays", "あいう「えお」かき",
       8, "あいう\n「えお」\nかき", "あいう\n「えお」\nかき", "あいう「\nえお」か\nき"},
      {"an opening bracket never ends a line", "あい（う", 6, "あい\n（う", "あい\n（う",
       "あい（\nう"},
      {"。」 stays together: the full stop may not hang alone", "あいうえお。」かき", 11,
       "あいうえ\nお。」かき", "あいうえ\nお。」かき", "あいうえお。」\nかき"},
      {"a full stop hangs one column", "あいうえお。かき", 11, "あいうえお。\nかき",
       "あいうえ\nお。かき", "あいうえお。\nかき"},
      {"a comma hangs one column, never two", "あいうえお、か", 10, "あいうえ\nお、か",
       "あいうえ\nお、か", "あいうえお、\nか"},
      {"a comma that hangs one column", "あいうえお、か", 11, "あいうえお、\nか",
       "あいうえ\nお、か", "あいうえお、\nか"},
      {"？ and ！ do not begin a line", "あいうえ！？か", 8, "あいう\nえ！？か", "あいう\nえ！？か",
       "あいうえ\n！？か"},
      {"middle dots do not begin a line", "チェロ・ビオラ", 6, "チェ\nロ・ビ\nオラ",
       "チェ\nロ・ビ\nオラ", "チェロ\n・ビオ\nラ"},
      {"ASCII closing brackets stand as their full-width forms", "あいう)えお", 6,
       "あい\nう)え\nお", "あい\nう)え\nお", "あいう\n)えお"},
      {"an ASCII full stop hangs at the paragraph's end", "abc def.", 7, "abc def.", "abc \ndef.",
       "abc def\n."},
  };
  for (const Case& c : cases) ExpectCase(c);
}

TEST(JlreqRule, KanaMarksAndInseparables) {
  const Case cases[] = {
      {"the prolonged sound mark and small kana stay with the kana before", "あニャーニャー", 6,
       "あ\nニャー\nニャー", "あ\nニャー\nニャー", "あニャ\nーニャ\nー"},
      {"an iteration mark stays with the character it repeats", "あい々", 4, "あ\nい々", "あ\nい々",
       "あい々\n"},
      {"a half-width kana keeps its sound mark", "ｱｲｳｴｵｶﾞｷ", 6, "ｱｲｳｴｵ\nｶﾞｷ", "ｱｲｳｴｵ\nｶﾞｷ",
       "ｱｲｳｴｵｶ\nﾞｷ"},
      {"half-width small kana and prolonged mark", "ｱｲｳｴｯｰｶ", 5, "ｱｲｳ\nｴｯｰｶ", "ｱｲｳ\nｴｯｰｶ",
       "ｱｲｳｴｯ\nｰｶ"},
      {"two horizontal bars are not parted", "あいうえ――かき", 10, "あいうえ\n――かき",
       "あいうえ\n――かき", "あいうえ―\n―かき"},
      {"two em dashes are not parted", "あいうえ——かき", 10, "あいうえ\n——かき", "あいうえ\n——かき",
       "あいうえ—\n—かき"},
      {"two ellipses are not parted", "あいうえ……か", 10, "あいうえ\n……か", "あいうえ\n……か",
       "あいうえ…\n…か"},
      {"different inseparable characters may be parted", "あいうえ…‥か", 10, "あいうえ…\n‥か",
       "あいうえ…\n‥か", "あいうえ…\n‥か"},
  };
  for (const Case& c : cases) ExpectCase(c);
}

TEST(JlreqRule, DigitsAndUnits) {
  const Case cases[] = {
      {"digits and a squared unit", "重さは10㎏です", 8, "重さは\n10㎏です", "重さは\n10㎏です",
       "重さは10\n㎏です"},
      {"a currency sign before digits", "価格は￥100です", 9, "価格は\n￥100です",
       "価格は\n￥100です", "価格は￥1\n00です"},
      {"full-width digits and a percent sign", "割合は７５％です", 10, "割合は\n７５％です",
       "割合は\n７５％です", "割合は７５\n％です"},
      {"full-width digits and a unit", "長さ３５㎝", 6, "長さ\n３５㎝", "長さ\n３５㎝",
       "長さ３\n５㎝"},
  };
  for (const Case& c : cases) ExpectCase(c);
}

TEST(JlreqRule, WesternWords) {
  const Case cases[] = {
      {"words are broken at blanks, which stay at the end of the line", "almost all", 8,
       "almost \nall", "almost \nall", "almost a\nll"},
      {"a word that does not fit goes down whole", "あいうえLinuxです", 10, "あいうえ\nLinuxです",
       "あいうえ\nLinuxです", "あいうえLi\nnuxです"},
      {"a URL longer than the line starts a line and is cut at the width",
       "見よhttp://example.com/abc です", 10, "見よ\nhttp://exa\nmple.com/a\nbc です",
       "見よ\nhttp://exa\nmple.com/a\nbc です", "見よhttp:/\n/example.c\nom/abc です"},
      {"accented letters belong to the word", "aé bç", 3, "aé \nbç", "aé \nbç", "aé \nbç"},
      {"a word and the bracket around it", "語(see)です", 6, "語\n(see)\nです", "語\n(see)\nです",
       "語(see\n)です"},
  };
  for (const Case& c : cases) ExpectCase(c);
}

// On a terminal that draws ambiguous characters one column wide, what
// Shift-JIS holds (○, →, Greek) is still no Western letter: it breaks as in
// the Shift-JIS form; a Latin letter Shift-JIS lacks stays in its word.
TEST(JlreqRule, NarrowAmbiguousCharactersAreNoWesternLetters) {
  SetAmbiguousWide(false);
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"ああ○○いい", "ああ○\n○いい"},
      {"ああ→→いい", "ああ→\n→いい"},
      {"ああαβいい", "ああα\nβいい"},
      {"ああééいい", "ああ\nééい\nい"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReformatText(c.text, 5, 8, TextEncoding::kUtf8, kJlreq), c.lines);
  }
}

TEST(JlreqRule, ParagraphsAndTabs) {
  const Case cases[] = {
      {"joined lines, empty lines and an indented line", "あい\nうえ\n\n\n　おか\nき", 40,
       "あいうえ\n\n\n　おかき", "あいうえ\n\n\n　おかき", "あいうえ\n\n\n　おかき"},
      {"a tab is expanded from its column and stays at the end of a line", "ab\tc\tdef", 9,
       "ab      \nc       \ndef", "ab      \nc       \ndef", "ab      c\n        d\nef"},
      {"a line holds at least one character, however narrow", "あい", 1, "あ\nい", "あ\nい",
       "あ\nい"},
      {"nothing is written after the last line", "あいう\n", 4, "あい\nう", "あい\nう", "あい\nう"},
  };
  for (const Case& c : cases) ExpectCase(c);
}

// The text fed a byte at a time, and whole: the search for a break resumes
// where it stopped, and pieces of long lines join as one line.
TEST(JlreqRule, FeedingInPiecesChangesNothing) {
  const std::string text = test::Fixture("jlreq_cases_ja.txt");
  ASSERT_GT(text.size(), 1000u);
  for (int width : {5, 16, 41}) {
    SCOPED_TRACE(width);
    const std::string whole = ReformatText(text, width, 8, TextEncoding::kUtf8, kJlreq);
    std::string bytewise;
    Reformatter reformatter(width, 8, &bytewise, "\n", TextEncoding::kUtf8, kJlreq);
    for (char c : text) reformatter.Feed(std::string_view(&c, 1));
    reformatter.Finish();
    EXPECT_EQ(bytewise, whole);
  }
}

TEST(JlreqRule, PiecesOfALongLineAreOneParagraph) {
  // The second piece of this line begins with a blank: the classic rule
  // takes it as a paragraph of its own, the jlreq rule joins it.
  const std::string line = std::string(kPieceBytes, 'x') + " yz";
  EXPECT_EQ(ReformatText(line, 2000, 8, TextEncoding::kShiftJis, kJlreq), line);
  EXPECT_EQ(ReformatText(line, 2000, 8, TextEncoding::kShiftJis),
            std::string(kPieceBytes, 'x') + "\n yz");
}

}  // namespace
}  // namespace hx::reformatter
