// Detection of a file's encoding from its head.
#include "text_detect.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "tests/support/detect_reference.h"
#include "tests/support/every_scan_vectors.h"
#include "text.h"

namespace hx {
namespace {

// `utf8` converted by iconv to `to`.
std::string Iconv(const char* to, const std::string& utf8) {
  iconv_t cd = iconv_open(to, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << to;
  std::string out(utf8.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* dst = out.data();
  size_t out_left = out.size();
  EXPECT_NE(iconv(cd, &in, &in_left, &dst, &out_left), static_cast<size_t>(-1)) << utf8;
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

constexpr auto kSjis = FileEncoding::kShiftJis;
constexpr auto kUtf8 = FileEncoding::kUtf8;
constexpr auto kEuc = FileEncoding::kEucJp;

const std::string kJapanese = "日本語のメモです。検索キーはここ。\n";

TEST(FileDetection, DecidesPerText) {
  struct Case {
    const char* name;
    std::string bytes;
    FileEncoding expected;
  };
  const Case cases[] = {
      {"empty", "", kSjis},
      {"ascii only", "plain text\n", kSjis},
      {"utf-8 japanese", kJapanese, kUtf8},
      {"utf-8 with one latin-1 byte", kJapanese + "caf\xE9 au lait\n", kUtf8},
      {"utf-8 with a few broken bytes", kJapanese + "\x82\xA0 and \xFF\n", kUtf8},
      {"utf-8 byte-order mark",
       "\xEF\xBB\xBF"
       "abc",
       kUtf8},
      {"utf-8 byte-order mark before broken bytes", "\xEF\xBB\xBF\x82\xA0", kUtf8},
      {"utf-16 little-endian mark",
       "\xFF\xFE"
       "a\0",
       FileEncoding::kUtf16Le},
      {"utf-16 big-endian mark", "\xFE\xFF\0a", FileEncoding::kUtf16Be},
      {"shift-jis japanese", Iconv("CP932", kJapanese), kSjis},
      {"euc-jp japanese", Iconv("EUC-JP", kJapanese), kEuc},
      {"euc-jp half-width kana", Iconv("EUC-JP", "ｱｲｳｴｵです\n"), kEuc},
      // Shift-JIS half-width kana pairs that are also two-byte UTF-8 or
      // EUC-JP kanji: too weak to outvote Shift-JIS.
      {"kana pair that is two-byte utf-8", "\xC3\xBD", kSjis},
      {"kana pairs that are two-byte utf-8", "\xC5\xB6\xC6\xBC\n", kSjis},
      {"two-byte utf-8 alone", "caf\xC3\xA9 cr\xC3\xA8me\n", kSjis},
      {"half-width kana", "\xB1\xB2\xB3", kSjis},
      {"one utf-8 character among shift-jis", "あ" + Iconv("CP932", kJapanese), kSjis},
      {"overlong form", "\xE0\x80\xAF", kSjis},
      {"surrogate", "\xED\xA0\x80", kSjis},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kSjis},
      {"sequence cut by the end of the head", "あい\xE3\x81", kUtf8},
      {"lone lead at the end, nothing before", "abc\xE3", kSjis},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectFileEncoding(c.bytes), c.expected) << c.name;
}

TEST(FileDetection, BadBytesFirstAreWeighedAgainstAllThatFollows) {
  // Bytes that begin nothing come first, the good text after them: the
  // decision waits for the good text, and holds exactly at the rule's edge
  // (one bad byte for four UTF-8 sequences, for sixteen EUC-JP characters).
  auto repeat = [](const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::string bad = "\x80";
  const std::string kana_utf8 = "\xE3\x81\x82", kana_euc = "\xA4\xA2";
  struct Case {
    std::string head;
    FileEncoding expected;
  };
  const Case cases[] = {
      {repeat(bad, 10) + repeat(kana_utf8, 40), kUtf8},
      {repeat(bad, 11) + repeat(kana_utf8, 40), kSjis},
      {repeat(bad + "ab", 50) + repeat(kana_utf8, 200), kUtf8},
      {repeat(bad + "ab", 51) + repeat(kana_utf8, 200), kSjis},
      {repeat(bad, 3) + repeat(kana_euc, 48), FileEncoding::kEucJp},
      {repeat(bad, 3) + repeat(kana_euc, 47), kSjis},
      {repeat(bad + " x ", 4) + repeat(kana_euc + "a", 64), FileEncoding::kEucJp},
      {repeat(bad + " x ", 5) + repeat(kana_euc + "a", 64), kSjis},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectFileEncoding(c.head), c.expected) << c.head.size();
}

TEST(FileDetection, EveryCharacterOfALongRunCounts) {
  // Long runs of kana and ideographs with bad bytes, other characters
  // (E0 and ED limit their second byte, four bytes, two bytes) and a
  // character cut by the end at every place: the bad bytes are exactly as
  // many as four good sequences outweigh, or one more.
  test::WithEveryScanVectors([] {
    const std::string kana = "\xE3\x81\x82", kanji = "\xE6\x97\xA5";
    const std::string others[] = {
        "\xE0\xA4\x85", "\xED\x9F\xBF", "\xF0\x9F\x98\x80", "\xC3\xA9", "a", "\xE3\x81"};
    for (const std::string& other : others) {
      for (size_t place = 0; place < 40; ++place) {
        std::string run;
        for (size_t k = 0; k < 40; ++k) run += k == place ? other : (k % 2 ? kana : kanji);
        // The good sequences of the run; a cut one among them is two bad
        // bytes, at the end of the head nothing.
        const bool cut = other == "\xE3\x81";
        const size_t good = other == "a" || cut ? 39 : 40;
        const size_t bad_allowed = good / 4;
        const size_t bad_in_run = cut && place != 39 ? 2 : 0;
        const std::string at_edge(bad_allowed - bad_in_run, '\x80');
        SCOPED_TRACE(testing::Message() << other.size() << " at " << place);
        EXPECT_EQ(DetectFileEncoding(at_edge + run), kUtf8);
        EXPECT_EQ(DetectFileEncoding(at_edge + "\x80" + run), kSjis);
      }
    }
  });
}

TEST(FileDetection, DecidesOnTheBoundedHeadOnly) {
  // What lies past the head changes nothing: every program reads at least
  // the head, so every program decides alike.
  const std::string ascii(kDetectionBytes - 3, 'a');
  EXPECT_EQ(DetectFileEncoding(ascii + "あ"), kUtf8);
  EXPECT_EQ(DetectFileEncoding(ascii + "abcあ"), kSjis);
  const std::string utf8_head = "あ" + ascii;
  EXPECT_EQ(DetectFileEncoding(utf8_head + std::string(1000, '\x82')), kUtf8);
}

TEST(FileDetection, DecidesAsThePlainWalkAtEveryEdge) {
  // Texts at the edges of the rule, each at several places in the head
  // (behind ASCII that moves it across blocks) and with every vector kind:
  // the block-wise count decides as the plain walk of every byte does.
  auto repeat = [](const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::string kana = "\xE3\x81\x82", sjis = Iconv("CP932", kJapanese);
  const std::string euc = Iconv("EUC-JP", kJapanese);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"ascii only", repeat("plain text\r\n", 500)},
      {"ascii, a lead at the end", repeat("plain ", 100) + "\xE3"},
      {"ascii, a pair cut at the end", repeat("plain ", 100) + "\xE3\x81"},
      {"ascii, a four-byte lead cut at the end", repeat("plain ", 100) + "\xF0\x9F\x98"},
      {"latin-1 at the limit", repeat(kana + "ab", 400) + repeat("caf\xE9 ", 100)},
      {"latin-1 past the limit", repeat(kana + "ab", 400) + repeat("caf\xE9 ", 101)},
      {"latin-1 first, at the limit", repeat("\xE9", 100) + repeat(kana, 400)},
      {"latin-1 first, past the limit", repeat("\xE9", 101) + repeat(kana, 400)},
      {"two-byte utf-8 only", repeat("caf\xC3\xA9 ", 300)},
      {"half-width kana pairs", repeat("\xB1\xB2\xB3\xB4 ", 300)},
      {"half-width kana pairs and one long sequence", repeat("\xC5\xB6 ", 300) + kana},
      {"shift-jis", repeat(sjis, 200)},
      {"shift-jis, one utf-8 character", kana + repeat(sjis, 200)},
      {"shift-jis half-width kana only", repeat("\xB1\xB2\xB3\xDE ", 400)},
      {"euc-jp", repeat(euc, 200)},
      {"euc-jp kana rows at the limit", repeat("\xB0\xA1", 7) + "\xA4\xA2"},
      {"euc-jp kana rows below the limit", repeat("\xB0\xA1", 8) + "\xA4\xA2"},
      {"euc-jp half-width and supplementary", repeat("\x8E\xB1\x8F\xA1\xA1\xA4\xA2", 200)},
      {"euc-jp, bad bytes at the limit", repeat("\x80" + repeat("\xA4\xA2", 16), 50)},
      {"euc-jp, bad bytes past the limit", repeat("\x80" + repeat("\xA4\xA2", 15), 50)},
      {"euc-jp, supplementary cut at the end", repeat("\xA4\xA2", 20) + "\x8F\xA1"},
      {"euc-jp, bad byte last", repeat("\xA4\xA2", 20) + "\x80"},
      {"utf-8 cut at the end of the head", repeat(kana, kDetectionBytes / 3) + kana},
      {"utf-8 mark", std::string(kUtf8Bom) + repeat(sjis, 100)},
      {"utf-16 mark", "\xFF\xFE" + repeat(std::string("a\0", 2), 100)},
  };
  // E0, ED, F0 and F4 narrow the second byte: the first and the last of
  // each range, one sequence among good ones just at the edge of the rule.
  for (const std::string edge :
       {"\xE0\xA0\x80", "\xED\x9F\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xE0\xBF\xBF",
        "\xED\x80\x80", "\xF0\xBF\xBF\xBF", "\xF4\x80\x80\x80"})
    cases.push_back({"good sequence with a narrowed second byte",
                     repeat(kana, 4 * edge.size() - 1) + edge + repeat("\x80", edge.size())});
  for (const std::string edge : {"\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
                                 "\xF4\x90\x80\x80", "\xC1\xBF", "\xF5\x80\x80\x80"})
    cases.push_back({"second byte out of range", repeat(kana, 4 * edge.size() - 1) + edge});
  test::WithEveryScanVectors([&] {
    for (const Case& c : cases) {
      for (size_t shift : {0, 1, 2, 3, 29, 30, 31, 253, 254, 255, 256}) {
        const std::string head = std::string(shift, 'a') + c.bytes;
        EXPECT_EQ(DetectFileEncoding(head), reference::DetectFileEncoding(head))
            << c.name << " behind " << shift;
      }
    }
  });
  // The plain walk itself decides the edges as the rule says.
  auto plain = [](const std::string& s) { return reference::DetectFileEncoding(s); };
  EXPECT_EQ(plain(repeat(kana + "ab", 400) + repeat("caf\xE9 ", 100)), kUtf8);
  EXPECT_EQ(plain(repeat(kana + "ab", 400) + repeat("caf\xE9 ", 101)), kSjis);
  EXPECT_EQ(plain(repeat("\xB0\xA1", 7) + "\xA4\xA2"), kEuc);
  EXPECT_EQ(plain(repeat("\xB0\xA1", 8) + "\xA4\xA2"), kSjis);
  EXPECT_EQ(plain(repeat("\x80" + repeat("\xA4\xA2", 16), 50)), kEuc);
  EXPECT_EQ(plain(repeat("\x80" + repeat("\xA4\xA2", 15), 50)), kSjis);
}

TEST(FileDetection, ByteOrderMarkLength) {
  EXPECT_EQ(ByteOrderMarkLength(kUtf8, "\xEF\xBB\xBFx"), 3u);
  EXPECT_EQ(ByteOrderMarkLength(kUtf8, "x"), 0u);
  EXPECT_EQ(ByteOrderMarkLength(FileEncoding::kUtf16Le, "\xFF\xFEx"), 2u);
  EXPECT_EQ(ByteOrderMarkLength(FileEncoding::kUtf16Be, "\xFF\xFEx"), 0u);
  EXPECT_EQ(ByteOrderMarkLength(kSjis, "\xEF\xBB\xBF"), 0u);
}

TEST(FileDetection, SettingNamesEveryEncoding) {
  struct Case {
    const char* line;
    EncodingChoice choice;
    FileEncoding of_sjis;
  };
  const Case cases[] = {
      {"encoding=EUC-JP", EncodingChoice::kEucJp, kEuc},
      {"encoding=utf-16", EncodingChoice::kUtf16, FileEncoding::kUtf16Le},
      {"encoding=auto", EncodingChoice::kAuto, kSjis},
  };
  for (const Case& c : cases) {
    SetEncodingChoice(EncodingChoice::kAuto);
    EXPECT_TRUE(ApplyEncodingConfigLine(c.line)) << c.line;
    EXPECT_EQ(CurrentEncodingChoice(), c.choice) << c.line;
    EXPECT_EQ(FileEncodingOfText(Iconv("CP932", kJapanese)), c.of_sjis) << c.line;
  }
  SetEncodingChoice(EncodingChoice::kUtf16);
  EXPECT_EQ(FileEncodingOfText("\xFE\xFF\0a"), FileEncoding::kUtf16Be);
  SetEncodingChoice(EncodingChoice::kAuto);
}

}  // namespace
}  // namespace hx
