// Button extraction.
#include "button.h"

#include "encoding.h"
#include "sjis.h"

namespace hx {
namespace {

// "(" and ")" stand for "<" and ">", which would otherwise end the button.
void RestoreAngleBrackets(std::string& text) {
  for (char& c : text) {
    if (c == '(') c = '<';
    else if (c == ')') c = '>';
  }
}

// "*" marks a relative target; a backslash before any colon does too.
void ApplyPrefixRules(ButtonTarget* target) {
  std::string& text = target->text;
  if (text.empty() || text[0] == '!' || text[0] == '\\') return;
  if (text[0] == '*') {
    target->relative = true;
    text.erase(0, 1);
    return;
  }
  for (size_t i = 0; i < text.size(); i += SjisCharLength(text, i)) {
    if (text[i] == ':') return;
    if (text[i] == '\\') {
      target->relative = true;
      return;
    }
  }
}

}  // namespace

int ExtractButton(std::string_view line, char open_button, char close_button, ButtonTarget* target,
                  TextEncoding encoding) {
  target->relative = false;
  // The name form of a Shift-JIS line is the line itself.
  const bool sjis = encoding == TextEncoding::kShiftJis;
  std::string copy = sjis ? std::string() : NameFromText(encoding, line);
  // Most lines hold no opening character, and the blanks made of
  // ideographic spaces below bring in none: no button, nothing to copy.
  if (open_button != ' ' &&
      (sjis ? line : std::string_view(copy)).find(open_button) == std::string_view::npos) {
    RestoreAngleBrackets(target->text);
    ApplyPrefixRules(target);
    return 0;
  }
  if (sjis) copy.assign(line);
  // Blind to boundaries on purpose: a second byte 0x81 before "@" matches too.
  for (size_t i = copy.find(kIdeographicSpace); i != std::string::npos;
       i = copy.find(kIdeographicSpace, i + 1)) {
    copy.replace(i, 2, "  ");
  }

  int taken = 0;
  size_t open = copy.find(open_button);
  if (open != std::string::npos) {
    size_t start = open + 1;
    while (start < copy.size() && copy[start] == ' ') ++start;
    size_t close = copy.find(close_button, start);
    size_t end = close == std::string::npos ? copy.size() : close;
    target->text = copy.substr(start, end - start);
    if (close != std::string::npos) {
      taken = static_cast<int>(end - start);
      size_t last = target->text.find_last_not_of(' ');
      target->text.resize(last == std::string::npos ? 0 : last + 1);
    }
  }
  RestoreAngleBrackets(target->text);
  ApplyPrefixRules(target);
  return taken;
}

}  // namespace hx
