// The quoted form of file names in pages.
#include "common/listed_name.h"

#include "common/sjis.h"

namespace hx {
namespace {

constexpr char kQuote = '"';
constexpr char kEscape = '%';
constexpr unsigned char kIdeographicSpaceLead = 0x81;
constexpr unsigned char kIdeographicSpaceTrail = 0x40;
constexpr std::string_view kUnsafeSingles = " \"%()<>|*?/";

bool IsButtonByte(unsigned char c, char open_button, char close_button) {
  return c == static_cast<unsigned char>(open_button) ||
         c == static_cast<unsigned char>(close_button);
}

bool IsUnsafeSingle(unsigned char c, char open_button, char close_button) {
  return c < 0x20 || c == 0x7F ||
         kUnsafeSingles.find(static_cast<char>(c)) != std::string_view::npos ||
         IsButtonByte(c, open_button, close_button);
}

// Which bytes of `name` the quoted form escapes. Single-byte characters are
// judged as characters; a double-byte character is escaped whole when one of
// its bytes would be taken for a button character, and so is the ideographic
// space, which the button extraction turns into blanks. That extraction looks
// for the byte pair 0x81 0x40 at every byte, so an "@" after a trail byte
// 0x81 is escaped too.
std::string EscapeMask(std::string_view name, char open_button, char close_button) {
  std::string mask(name.size(), 0);
  for (size_t i = 0; i < name.size();) {
    size_t length = SjisCharLength(name, i);
    auto byte = [&](size_t k) { return static_cast<unsigned char>(name[k]); };
    bool unsafe;
    if (length == 1) {
      unsafe = IsUnsafeSingle(byte(i), open_button, close_button) ||
               (byte(i) == kIdeographicSpaceTrail && i > 0 && byte(i - 1) == kIdeographicSpaceLead);
    } else {
      unsafe = (byte(i) == kIdeographicSpaceLead && byte(i + 1) == kIdeographicSpaceTrail) ||
               IsButtonByte(byte(i), open_button, close_button) ||
               IsButtonByte(byte(i + 1), open_button, close_button);
    }
    for (size_t k = i; k < i + length; ++k) mask[k] = unsafe;
    i += length;
  }
  return mask;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool NeedsQuotedName(std::string_view name, char open_button, char close_button) {
  return EscapeMask(name, open_button, close_button).find('\1') != std::string::npos;
}

std::string QuoteName(std::string_view name, char open_button, char close_button) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string mask = EscapeMask(name, open_button, close_button);
  std::string out(1, kQuote);
  for (size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (mask[i]) {
      out += kEscape;
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    } else {
      out += name[i];
    }
  }
  out += kQuote;
  return out;
}

std::string ListedName(std::string_view name, char open_button, char close_button) {
  if (!NeedsQuotedName(name, open_button, close_button)) return std::string(name);
  return QuoteName(name, open_button, close_button);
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
    if (i + 2 >= inner.size()) return std::nullopt;
    int high = HexValue(inner[i + 1]);
    int low = HexValue(inner[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return name;
}

}  // namespace hx
