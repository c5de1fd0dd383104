// Page text as HTML.
#include "web_export/html_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

#include "cp932_chars.h"
#include "encoding.h"
#include "sjis.h"

namespace hx::web_export {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A character the screen gives two columns that fonts may draw in one (box
// drawing, Greek, Cyrillic: the ambiguous ones) is set two columns wide, so
// that the columns after it stay where the viewer has them.
void AppendWide(std::string_view character, uint32_t code_point, std::string* out) {
  if (DrawnWide(code_point) && !IsAmbiguousWidth(code_point)) {
    out->append(character);
    return;
  }
  *out += "<span class=\"w\">";
  out->append(character);
  *out += "</span>";
}

// `utf8`, the conversion of the Shift-JIS `run`, one code point for each of
// its characters.
void AppendConvertedRun(std::string_view run, std::string_view utf8, std::string* out) {
  for (size_t i = 0, k = 0; i < run.size() && k < utf8.size();) {
    const size_t length = StartsSjisPair(run, i) ? 2 : 1;
    const size_t utf8_length = std::max<size_t>(1, Utf8SequenceLength(utf8, k));
    const std::string_view character = utf8.substr(k, utf8_length);
    if (length == 2) {
      AppendWide(character, Utf8CodePointAt(utf8, k), out);
    } else {
      out->append(character);
    }
    i += length;
    k += utf8_length;
  }
}

// One ASCII byte: markup characters escaped, control codes replaced.
void AppendAscii(char c, std::string* out) {
  switch (c) {
    case '&': *out += "&amp;"; return;
    case '<': *out += "&lt;"; return;
    case '>': *out += "&gt;"; return;
    case '"': *out += "&quot;"; return;
    case '\'': *out += "&#39;"; return;
    default: break;
  }
  if (c == '\a') return;  // the screen rings it and shows nothing
  if (IsControl(static_cast<unsigned char>(c))) {
    *out += kReplacement;
  } else {
    out->push_back(c);
  }
}

// The bytes that stand for themselves in HTML text: printable ASCII but
// the markup characters.
constexpr std::array<bool, 256> kPlainAscii = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[c] = true;
  for (const char markup : {'&', '<', '>', '"', '\''})
    plain[static_cast<unsigned char>(markup)] = false;
  return plain;
}();

bool IsPlainAscii(char c) { return kPlainAscii[static_cast<unsigned char>(c)]; }

// The ASCII bytes from `*at` on, up to the first byte of 0x80 or more: runs
// of plain bytes are appended at once (most of a page is such runs).
void AppendAsciiRun(std::string_view text, size_t* at, std::string* out) {
  size_t i = *at;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
    const size_t start = i;
    while (i < text.size() && IsPlainAscii(text[i])) ++i;
    if (i > start) {
      out->append(text.data() + start, i - start);
    } else {
      AppendAscii(text[i++], out);
    }
  }
  *at = i;
}

// Well-formed UTF-8 passes; C1 control codes and stray bytes are replaced.
void AppendUtf8Text(std::string_view text, std::string* out) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      AppendAsciiRun(text, &i, out);
      continue;
    }
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      *out += kReplacement;
      ++i;
      continue;
    }
    const uint32_t code_point = Utf8CodePointAt(text, i);
    if (code_point < 0xA0) {
      *out += kReplacement;
    } else if (Utf8CodePointWidth(code_point) == 2) {
      AppendWide(text.substr(i, length), code_point, out);
    } else {
      out->append(text.substr(i, length));
    }
    i += length;
  }
}

// The HTML of each Shift-JIS character, remembered once made for every
// thread: 0 while not yet made, else kKnown, the length of its UTF-8 (0: it
// has none, U+FFFD is written), kSpan for one set two columns wide, and up
// to three bytes of UTF-8. Threads that race on an entry store the same.
constexpr uint32_t kKnown = 0x80000000u;
constexpr uint32_t kSpan = 0x40000000u;
std::atomic<uint32_t> g_char_html[0x10000];

uint32_t CharHtmlEntry(std::string_view character, std::string_view utf8) {
  uint32_t entry = kKnown | static_cast<uint32_t>(utf8.size()) << 24;
  for (size_t i = 0; i < utf8.size(); ++i)
    entry |= static_cast<uint32_t>(static_cast<unsigned char>(utf8[i])) << (8 * i);
  const uint32_t code_point = Utf8CodePointAt(utf8, 0);
  if (character.size() == 2 && !(DrawnWide(code_point) && !IsAmbiguousWidth(code_point)))
    entry |= kSpan;
  return entry;
}

// One Shift-JIS character (a pair or a half-width kana) as
// AppendConvertedRun makes it, U+FFFD where the converter knows none.
void AppendSjisChar(std::string_view character, std::string* scratch, std::string* out) {
  uint32_t key = static_cast<unsigned char>(character[0]);
  if (character.size() == 2) key = key << 8 | static_cast<unsigned char>(character[1]);
  uint32_t entry = g_char_html[key].load(std::memory_order_relaxed);
  if (entry == 0) {
    scratch->clear();
    if (!AppendCp932CharAsUtf8(character, scratch)) {
      entry = kKnown;
    } else {
      const size_t length = Utf8SequenceLength(*scratch, 0);
      // Only one whole code point is remembered.
      if (length == 0 || length != scratch->size() || length > 3) {
        AppendConvertedRun(character, *scratch, out);
        return;
      }
      entry = CharHtmlEntry(character, *scratch);
    }
    g_char_html[key].store(entry, std::memory_order_relaxed);
  }
  const size_t length = (entry >> 24) & 3;
  if (length == 0) {
    *out += kReplacement;
    return;
  }
  const char bytes[3] = {static_cast<char>(entry), static_cast<char>(entry >> 8),
                         static_cast<char>(entry >> 16)};
  if (entry & kSpan) {
    *out += "<span class=\"w\">";
    out->append(bytes, length);
    *out += "</span>";
  } else {
    out->append(bytes, length);
  }
}

// Shift-JIS characters one at a time, each conversion remembered (the
// converter is asked once per character); a pair the converter does not
// know and a stray byte become U+FFFD.
void AppendShiftJisText(std::string_view text, std::string* out) {
  std::string converted;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      AppendAsciiRun(text, &i, out);
      continue;
    }
    const size_t length = StartsSjisPair(text, i) ? 2 : 1;
    if (length == 1 && !IsHalfKana(c)) {  // a stray byte
      *out += kReplacement;
      ++i;
      continue;
    }
    AppendSjisChar(text.substr(i, length), &converted, out);
    i += length;
  }
}

}  // namespace

void AppendHtmlText(TextEncoding encoding, std::string_view text, std::string* out) {
  if (encoding == TextEncoding::kShiftJis) {
    AppendShiftJisText(text, out);
  } else if (encoding == TextEncoding::kUtf8) {
    AppendUtf8Text(text, out);
  } else {
    AppendUtf8Text(TextToUtf8(encoding, text), out);
  }
}

}  // namespace hx::web_export
