// The remembered per-character conversions against the converter itself,
// over every character, from several threads at once, asked twice.
#include "cp932_chars.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "encoding.h"
#include "text.h"

namespace hx {
namespace {

// What the converter gives for `in`, when it gives some text.
std::optional<std::string> Converter(bool to_utf8, std::string_view in) {
  std::string out;
  const bool ok = to_utf8 ? Cp932ToUtf8(in, &out, false) : Utf8ToCp932(in, &out, false);
  if (!ok || out.empty()) return std::nullopt;
  return out;
}

std::optional<std::string> Remembered(bool to_utf8, std::string_view in) {
  std::string out = "x";  // appended to, never replaced
  const bool ok = to_utf8 ? AppendCp932CharAsUtf8(in, &out)
                          : AppendUtf8CharAsCp932(in, Utf8CodePointAt(in, 0), &out);
  if (!ok) {
    EXPECT_EQ(out, "x") << "nothing appended on failure";
    return std::nullopt;
  }
  return out.substr(1);
}

// Every CP932 character of one or two bytes (pairs with any trail byte,
// broken ones included), and every UTF-8 character below U+10000.
std::vector<std::string> Cp932Chars() {
  std::vector<std::string> chars;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    chars.push_back(std::string(1, static_cast<char>(lead)));
    for (int trail = 0x00; trail <= 0xFF; ++trail)
      chars.push_back({static_cast<char>(lead), static_cast<char>(trail)});
  }
  return chars;
}

std::vector<std::string> Utf8Chars() {
  std::vector<std::string> chars;
  for (uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8;
    AppendUtf8(cp, &utf8);
    chars.push_back(utf8);
  }
  return chars;
}

TEST(Cp932Chars, EveryCharacterAsTheConverterWritesIt) {
  const std::vector<std::string> cp932 = Cp932Chars(), utf8 = Utf8Chars();
  std::vector<std::thread> threads;
  std::vector<std::string> faults(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 2; ++round) {
        for (size_t i = t; i < cp932.size(); i += 2)
          if (Remembered(true, cp932[i]) != Converter(true, cp932[i])) faults[t] += cp932[i] + " ";
        for (size_t i = t; i < utf8.size(); i += 2)
          if (Remembered(false, utf8[i]) != Converter(false, utf8[i])) faults[t] += utf8[i] + " ";
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& fault : faults) EXPECT_EQ(fault, "");
  // The answers hold real conversions, not only failures.
  EXPECT_EQ(Remembered(true, "\x95\x5C"), "表");
  EXPECT_EQ(Remembered(false, "表"), "\x95\x5C");
  EXPECT_EQ(Remembered(true, "\xB1"), "ｱ");
  EXPECT_EQ(Remembered(false, "한"), std::nullopt);
}

TEST(Cp932Chars, WholeTextsConvertAsTheConverterDoes) {
  // TextToShiftJis goes character by character where it can: the same as
  // one run of the converter over the whole text, whatever the text holds.
  const std::string texts[] = {
      "",
      "ascii",
      "日本語のテキスト、ｶﾀｶﾅ①―",
      "a表b\\~",
      "한",
      "表한",
      "a\xFF",
      "表\xE3\x81",
      "\xED\xA0\x80",
      "a\U0001F600",
      "a\U000E0041",
      "\u301C\uFF5E",
      std::string(5000, 'x') + "終",
      // Where the character loop stops, with text on both sides.
      "表示\xED\xA0\x80表示",
      "日本\xC0\xAF語",
      "かな\U0001F600かな",
      "ｶﾅ\xF4\x90\x80\x80ｶﾅ",
      std::string(3000, 'x') + "表\xFF" + std::string(3000, 'y'),
  };
  for (const std::string& text : texts) {
    std::string expected;
    const bool ok = Utf8ToCp932(text, &expected, false);
    EXPECT_EQ(TextToShiftJis(TextEncoding::kUtf8, text),
              ok ? std::optional<std::string>(expected) : std::nullopt)
        << text;
  }
}

}  // namespace
}  // namespace hx
