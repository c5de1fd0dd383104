// Every CP932 character the screen encoder writes takes exactly as many
// columns in a real terminal emulator (libvterm) as it has bytes.
#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <string>

#include "encoding.h"
#include "screen_encoder.h"
#include "sjis.h"

namespace hx {
namespace {

class Terminal {
 public:
  // The reset must come before any input, as libvterm leaves the state of a new terminal unset
  // until then.
  Terminal() : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    vterm_screen_reset(vterm_obtain_screen(vt_), 1);
  }
  ~Terminal() { vterm_free(vt_); }

  // The column the cursor reaches when `bytes` are written at the top left.
  int ColumnsOf(const std::string& bytes) {
    // Going home first makes each result count from column 0, so one terminal can serve a whole
    // test whatever the last call left.
    const std::string all = "\x1b[H" + bytes;
    vterm_input_write(vt_, all.data(), all.size());
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
  }

 private:
  VTerm* vt_;
};

std::string Hex(int lead, int trail) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X", lead, trail);
  return text;
}

TEST(ScreenWidth, EveryDoubleByteCharacterTakesTwoColumns) {
  Terminal terminal;
  int checked = 0;
  std::string wrong;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsSjisLead(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsSjisTrail(static_cast<unsigned char>(trail))) continue;
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      // A fresh encoder for each pair keeps one character's result from depending on the one
      // before.
      ScreenEncoder encoder(true);
      const int columns = terminal.ColumnsOf(encoder.Encode(pair));
      ++checked;
      // Failures are gathered as text such as "8140=1" and cut off near 400 characters, so a broad
      // failure gives one short message.
      if (columns != 2 && wrong.size() < 400)
        wrong += Hex(lead, trail) + "=" + std::to_string(columns) + " ";
    }
  }
  EXPECT_EQ(wrong, "");
  // An empty list would also come from a loop that skipped every pair, so the count has to show
  // that pairs were really measured.
  EXPECT_GT(checked, 10000);
}

TEST(ScreenWidth, EverySingleByteTakesOneColumn) {
  Terminal terminal;
  for (int byte = 0; byte <= 0xFF; ++byte) {
    // These have no width of one to check: newline and tab move the cursor their own way, a bell
    // does not move it, and a lead byte is half a character.
    if (byte == '\n' || byte == '\t' || byte == '\a' ||
        IsSjisLead(static_cast<unsigned char>(byte)))
      continue;
    ScreenEncoder encoder(true);
    EXPECT_EQ(terminal.ColumnsOf(encoder.Encode(std::string(1, static_cast<char>(byte)))), 1)
        << "byte " << byte;
  }
}

}  // namespace
}  // namespace hx
