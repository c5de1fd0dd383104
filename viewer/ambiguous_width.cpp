// Asks the terminal how wide it draws an ambiguous character.
#include "viewer/ambiguous_width.h"

#include <optional>
#include <string>

#include "console.h"
#include "encoding.h"
#include "env.h"
#include "session.h"
#include "text.h"

namespace hx::viewer {
namespace {

constexpr char kAmbiguousVariable[] = "HXAMBIGUOUS";

}  // namespace

void DecideAmbiguousWidth(bool own_screen) {
  if (AmbiguousWidthSet()) return;
  if (const std::optional<std::string> said = GetEnvironment(kAmbiguousVariable)) {
    SetAmbiguousWide(*said == "wide");
    return;
  }
  if (!HostIsUtf8()) return;
  if (own_screen) {
    ConsoleUseFullScreen(false);
    ConsoleClearScreen();
  }
  ConsolePlaceCursor(0, 0);
  ConsoleWrite("\xE2\x97\x8B", TextEncoding::kUtf8);  // ○
  int row = 0, column = 0;
  // The query's own bound: a terminal that answers does so within it.
  if (QueryCursorPosition(&row, &column)) SetAmbiguousWide(column >= 2);
  if (own_screen) {
    ConsoleRelease();
  } else {
    ConsoleClearScreen();
  }
  SetEnvironment(kAmbiguousVariable, AmbiguousWide() ? "wide" : "narrow");
}

}  // namespace hx::viewer
