// Line input: a small line editor on the terminal, else a line of standard input.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console.h"
#include "console_internal.h"
#include "encoding.h"
#include "sjis.h"

namespace hx {
namespace {

// The line as typed, held as CP932, with the cursor between characters. On
// the screen every byte is one column, so byte counts are column counts.
class LineEditor {
 public:
  explicit LineEditor(size_t max_bytes) : max_bytes_(max_bytes) {}

  /// Shows `text` as the line, the cursor after it, to be replaced by the
  /// first typed character.
  void Offer(std::string_view text) {
    text_.assign(text, 0, SjisCutPoint(text, max_bytes_));
    cursor_ = text_.size();
    ConsoleWrite(text_, TextEncoding::kShiftJis);
    offered_ = !text_.empty();
  }
  /// The offered text goes when a character is typed first; any other key
  /// makes it ordinary text.
  void TakeOffer(bool typed_character) {
    if (offered_ && typed_character) Clear();
    offered_ = false;
  }

  const std::string& text() const { return text_; }

  void Insert(std::string_view character) {
    if (text_.size() + character.size() > max_bytes_) {
      Bell();
      return;
    }
    text_.insert(cursor_, character);
    cursor_ += character.size();
    ConsoleWrite(std::string_view(text_).substr(cursor_ - character.size()),
                 TextEncoding::kShiftJis);
    MoveLeft(text_.size() - cursor_);
  }

  void Left() {
    if (cursor_ == 0) return;
    const size_t length = PreviousLength();
    cursor_ -= length;
    MoveLeft(length);
  }

  void Right() {
    if (cursor_ == text_.size()) return;
    const size_t length = SjisCharLength(text_, cursor_);
    cursor_ += length;
    MoveRight(length);
  }

  void Home() {
    MoveLeft(cursor_);
    cursor_ = 0;
  }

  void End() {
    MoveRight(text_.size() - cursor_);
    cursor_ = text_.size();
  }

  void Backspace() {
    if (cursor_ == 0) return;
    Left();
    Delete();
  }

  void Delete() {
    if (cursor_ == text_.size()) return;
    const size_t length = SjisCharLength(text_, cursor_);
    text_.erase(cursor_, length);
    // Redraw the rest of the line and blank the columns it no longer covers.
    ConsoleWrite(std::string_view(text_).substr(cursor_), TextEncoding::kShiftJis);
    ConsoleWrite(std::string(length, ' '));
    MoveLeft(text_.size() - cursor_ + length);
  }

  void Clear() {
    Home();
    ConsoleWrite(std::string(text_.size(), ' '));
    MoveLeft(text_.size());
    text_.clear();
  }

  static void Bell() { ConsoleWrite("\a"); }

 private:
  size_t PreviousLength() const {
    return SjisKindAt(text_, cursor_ - 1) == SjisByteKind::kTrail ? 2 : 1;
  }

  static void Move(size_t columns, char direction) {
    if (columns == 0) return;
    console_internal::AppendControl("\x1b[" + std::to_string(columns) + direction);
  }
  static void MoveLeft(size_t columns) { Move(columns, 'D'); }
  static void MoveRight(size_t columns) { Move(columns, 'C'); }

  size_t max_bytes_;
  std::string text_;
  size_t cursor_ = 0;
  bool offered_ = false;
};

enum class LineEnd { kAccepted, kCancelled, kClosed };

LineEnd EditLine(LineEditor* editor, bool esc_cancels) {
  for (;;) {
    const console_internal::TypedKey typed = console_internal::ReadTypedKey();
    if (typed.closed) return LineEnd::kClosed;
    if (typed.refused) {
      // A character CP932 lacks goes into the line as its escape.
      if (typed.escape.empty()) {
        LineEditor::Bell();
      } else {
        editor->Insert(typed.escape);
      }
      continue;
    }
    const BiosKey& key = typed.key;
    editor->TakeOffer(key.ch >= 0x20 && key.ch != 0x7F);
    if (key.ch == 0) {
      switch (key.scan) {
        case scan::kLeft: editor->Left(); break;
        case scan::kRight: editor->Right(); break;
        case scan::kHome: editor->Home(); break;
        case scan::kEnd: editor->End(); break;
        case scan::kDel: editor->Delete(); break;
        default: break;
      }
      continue;
    }
    if (key.ch == keycode::kEnter || key.ch == '\n') return LineEnd::kAccepted;
    if (key.ch == keycode::kCtrlC) {
      ConsoleStopAtCtrlC();
      return LineEnd::kClosed;
    }
    if (key.ch == keycode::kBackspace) {
      editor->Backspace();
      continue;
    }
    if (key.ch == keycode::kEsc) {
      if (esc_cancels) return LineEnd::kCancelled;
      editor->Clear();
      continue;
    }
    if (key.ch < 0x20 || key.ch == 0x7F) continue;
    const unsigned char c = static_cast<unsigned char>(key.ch);
    if (IsSjisLead(c)) {
      const console_internal::TypedKey second = console_internal::ReadTypedKey();
      if (second.closed) return LineEnd::kClosed;
      if (second.refused || second.key.ch == 0 ||
          !IsSjisTrail(static_cast<unsigned char>(second.key.ch))) {
        LineEditor::Bell();
        continue;
      }
      const char pair[2] = {static_cast<char>(c), static_cast<char>(second.key.ch)};
      editor->Insert(std::string_view(pair, 2));
      continue;
    }
    const char single = static_cast<char>(c);
    editor->Insert(std::string_view(&single, 1));
  }
}

// One line of standard input, read byte by byte so that nothing after the
// line end is taken from a program that reads the same input later.
bool ReadStandardInputLine(std::string* line) {
  std::string bytes;
  bool got_any = false;
  for (;;) {
    char c;
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got_any = true;
    if (c == '\n') break;
    bytes.push_back(c);
  }
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  *line = FromHostEncoding(bytes);
  return got_any;
}

}  // namespace

bool ConsoleReadLine(std::string* line, size_t max_bytes, bool esc_cancels,
                     std::string_view offered) {
  line->clear();
  if (!isatty(STDIN_FILENO) || console_internal::TtyFd() < 0) {
    ConsoleFlush();
    std::string read_line;
    if (!ReadStandardInputLine(&read_line)) return false;
    line->assign(read_line, 0, SjisCutPoint(read_line, max_bytes));
    return true;
  }
  LineEditor editor(max_bytes);
  editor.Offer(offered);
  const LineEnd end = EditLine(&editor, esc_cancels);
  if (end == LineEnd::kCancelled) {
    line->assign(1, '\x1b');
    return false;
  }
  if (end == LineEnd::kClosed) return false;
  editor.End();
  ConsoleWrite("\n");
  *line = editor.text();
  return true;
}

}  // namespace hx
