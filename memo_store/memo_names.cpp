// Memo box, stored copy names, date text and index lines.
#include "memo_store/memo_names.h"

#include <initializer_list>

#include "sjis.h"
#include "text_util.h"

namespace hx::memo_store {
namespace {

// The stored copy's name before its extension: the stamp in 8 hex digits and a ".".
std::string StampName(uint32_t stamp) {
  // The cast matches the "l" in the format whatever the width of uint32_t. 0xAB gives "000000AB.",
  // and the dot stays when no extension follows.
  return FormatText("%08lX.", static_cast<unsigned long>(stamp));
}

}  // namespace

MemoPlace DeriveMemoPlace(std::string_view index_path, std::string_view sub_box) {
  MemoPlace place;
  // The search must know Shift_JIS, where the second byte of a character can be 0x5C, the same
  // value as a backslash.
  size_t slash = SjisFindLast(index_path, '\\');
  place.box =
      std::string(slash == std::string_view::npos ? index_path : index_path.substr(0, slash));
  place.index_path = std::string(index_path);
  if (!sub_box.empty()) {
    // The sub box brings its own backslash, so "\memo" with "\2024" gives "\memo\2024\2024.hpt".
    // This has to be built before the box itself is extended.
    place.index_path = place.box + std::string(sub_box) + std::string(sub_box) + ".hpt";
    place.box += sub_box;
  }
  return place;
}

std::string ExtensionOf(std::string_view file) {
  // A byte search is enough here: 0x2E is never the second byte of a Shift_JIS character.
  size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "";
  std::string_view after = file.substr(dot + 1);
  // A "." of a directory name ("..\NOTES") would put a separator into the name.
  if (after.find_first_of("\\/:") != std::string_view::npos) return "";
  // substr takes what is there, so "TEXT" gives "TEX" and "x." gives "".
  return std::string(after.substr(0, 3));
}

std::string StoredCopyPath(std::string_view box, uint32_t stamp, std::string_view extension) {
  // An empty box yields a path in the root, such as "\000000AB.TXT".
  return std::string(box) + "\\" + StampName(stamp) + std::string(extension);
}

std::string ButtonText(char open_button, char close_button, uint32_t stamp,
                       std::string_view extension) {
  // Shares StampName with StoredCopyPath, so the button and the copy carry the same name for the
  // same stamp and extension.
  return open_button + StampName(stamp) + std::string(extension) + close_button;
}

std::string DateText(const LocalTime& time) {
  // The precision in %.3s limits the read to three characters, so a longer name is shortened and
  // needs no terminating NUL.
  return FormatText("%.3s %.3s %02d %02d:%02d:%02d %d ", WeekdayName(time.weekday).data(),
                    MonthName(time.month).data(), time.day, time.hour, time.minute, time.second,
                    time.year);
}

std::string IndexLine(char style, std::string_view button, std::string_view keyword,
                      std::string_view date) {
  auto join = [](std::initializer_list<std::string_view> parts) {
    std::string line;
    bool first = true;
    for (std::string_view part : parts) {
      // Hyphens go between parts even when one is empty: an empty keyword in style "0" leaves "--"
      // between button and date.
      if (!first) line += '-';
      line += part;
      first = false;
    }
    return line + "\n";
  };
  switch (style) {
    case '1': return join({keyword, date, button});
    case '2': return join({keyword, button, date});
    case '3': return join({date, keyword, button});
    case '4': return join({keyword, button});
    default: return join({button, keyword, date});
  }
}

bool IsCancelAnswer(std::string_view answer) {
  // Compared byte for byte, so a mix that is not listed, such as a small n with a capital O, is
  // taken as a keyword.
  static constexpr std::string_view kFullWidthNo[] = {
      "\x82\x8E\x82\x8F",  // ｎｏ
      "\x82m\x82\x8F",     // Ｎｏ
      "\x82m\x82n",        // ＮＯ
  };
  // The whole answer must match; "none" or "no " is an ordinary keyword.
  if (EqualsFold(answer, "NO")) return true;
  for (std::string_view form : kFullWidthNo)
    if (answer == form) return true;
  return false;
}

}  // namespace hx::memo_store
