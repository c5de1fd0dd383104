// The quoted form of file names in pages.
#include "listed_name.h"

#include <algorithm>
#include <array>

#include "sjis.h"
#include "text_util.h"

namespace hx {
namespace {

constexpr char kQuote = '"';
constexpr char kEscape = '%';
// Bytes escaped inside the quoted form, and the ones of them that make a name
// need it: a "%" or an inner double quote cannot act on a bare name.
constexpr std::string_view kEscapedSingles = " \"%()<>|*?/";
constexpr std::string_view kActingSingles = " ()<>|*?/";
// A first byte that makes a bare name read as something else: a quoted word,
// or an option of the program it is handed to.
constexpr std::string_view kActingFirstBytes = "\"-";

bool IsButtonByte(unsigned char c, char open_button, char close_button) {
  return c == static_cast<unsigned char>(open_button) ||
         c == static_cast<unsigned char>(close_button);
}

bool IsUnsafeSingle(unsigned char c, std::string_view singles, char open_button,
                    char close_button) {
  return IsAsciiControl(c) || singles.find(static_cast<char>(c)) != std::string_view::npos ||
         IsButtonByte(c, open_button, close_button);
}

// The ASCII bytes that make a bare name need quoting, buttons aside: the
// test of a single byte, made once for every byte of a name's fast path.
constexpr std::array<bool, 0x80> kActingAscii = [] {
  std::array<bool, 0x80> acting{};
  for (size_t c = 0; c < acting.size(); ++c)
    acting[c] = IsAsciiControl(static_cast<unsigned char>(c)) ||
                kActingSingles.find(static_cast<char>(c)) != std::string_view::npos;
  return acting;
}();

// Which bytes of `name` the quoted form escapes. Single-byte characters are
// judged as characters; a double-byte character is escaped whole when one of
// its bytes would be taken for a button character, and so is the ideographic
// space, which the button extraction turns into blanks. That extraction looks
// for the byte pair 0x81 0x40 at every byte, so an "@" after a trail byte
// 0x81 is escaped too.
std::string EscapeMask(std::string_view name, std::string_view singles, char open_button,
                       char close_button) {
  std::string mask(name.size(), 0);
  for (size_t i = 0; i < name.size();) {
    size_t length = SjisCharLength(name, i);
    auto byte = [&](size_t k) { return static_cast<unsigned char>(name[k]); };
    bool unsafe;
    if (length == 1) {
      unsafe = IsUnsafeSingle(byte(i), singles, open_button, close_button) ||
               (i > 0 && IsIdeographicSpaceAt(name, i - 1));
    } else {
      unsafe = IsIdeographicSpaceAt(name, i) || IsButtonByte(byte(i), open_button, close_button) ||
               IsButtonByte(byte(i + 1), open_button, close_button);
    }
    for (size_t k = i; k < i + length; ++k) mask[k] = unsafe;
    i += length;
  }
  return mask;
}

}  // namespace

bool NeedsQuotedName(std::string_view name, char open_button, char close_button) {
  if (!name.empty() && kActingFirstBytes.find(name.front()) != std::string_view::npos) return true;
  // Most names are single-byte characters only: each is judged alone, with
  // no mask to build.
  if (IsAsciiText(name)) {
    return std::any_of(name.begin(), name.end(), [&](char c) {
      return kActingAscii[static_cast<unsigned char>(c)] || c == open_button || c == close_button;
    });
  }
  return EscapeMask(name, kActingSingles, open_button, close_button).find('\1') !=
         std::string::npos;
}

std::string QuoteName(std::string_view name, char open_button, char close_button) {
  std::string mask = EscapeMask(name, kEscapedSingles, open_button, close_button);
  std::string out(1, kQuote);
  for (size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (mask[i]) {
      out += kEscape + HexByte(c);
    } else {
      out += name[i];
    }
  }
  out += kQuote;
  return out;
}

std::string ListedName(std::string_view name, char open_button, char close_button) {
  std::string listed;
  AppendListedName(&listed, name, open_button, close_button);
  return listed;
}

void AppendListedName(std::string* out, std::string_view name, char open_button,
                      char close_button) {
  if (!NeedsQuotedName(name, open_button, close_button)) {
    out->append(name);
  } else {
    out->append(QuoteName(name, open_button, close_button));
  }
}

std::string ListedPageName(std::string_view name, char open_button, char close_button) {
  // A quoted name always opens as a file: it needs no dot.
  if (NeedsQuotedName(name, open_button, close_button))
    return QuoteName(name, open_button, close_button);
  std::string listed(name);
  if (listed.find('.') == std::string::npos) listed += '.';
  return listed;
}

bool NeedsQuotedText(std::string_view text, char open_button, char close_button) {
  // Byte by byte: the button extraction finds a button character even as the
  // second byte of a double-byte character.
  return std::any_of(text.begin(), text.end(), [&](char c) {
    auto byte = static_cast<unsigned char>(c);
    return IsAsciiControl(byte) || IsButtonByte(byte, open_button, close_button);
  });
}

std::string ListedText(std::string_view text, char open_button, char close_button) {
  if (!NeedsQuotedText(text, open_button, close_button)) return std::string(text);
  return QuoteName(text, open_button, close_button);
}

std::optional<std::string> UnquoteName(std::string_view word) {
  if (word.size() < 3 || word.front() != kQuote || word.back() != kQuote) return std::nullopt;
  std::string_view inner = word.substr(1, word.size() - 2);
  std::string name;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == kQuote || c == ' ') return std::nullopt;
    if (c != kEscape) {
      name += c;
      continue;
    }
    const int escaped = HexByteAt(inner, i + 1);
    if (escaped < 0) return std::nullopt;
    name += static_cast<char>(escaped);
    i += 2;
  }
  return name;
}

}  // namespace hx
