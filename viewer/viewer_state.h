// The viewer's run state: settings, position and the loaded page. One
// instance lives for the whole run and is passed to every viewer operation.
//
// Terms used throughout the viewer:
//   screen page   the P rows shown at once (P = page_size); page_number counts
//                 them from 0, cursor_row is the row within one, so the cursor
//                 line is page_number * P + cursor_row.
//   end position  the line index equal to the line count: an empty row below
//                 the last line, the furthest the cursor goes.
//   push-out      the mode set by "*" as second character of a page's first
//                 line: opening a button moves its line to the end of the page
//                 file (the file is rewritten, the old one kept as _hxnav_.bak);
//                 the page opens at the end position.
//   end-start     the mode set by "!" there: the page opens at the end position,
//                 nothing else changes.
//   relative mark set by button extraction when the target ("*name" or one
//                 with a backslash before any colon) is to be resolved against
//                 the current drive and directory.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config_path.h"
#include "link_target.h"
#include "page_limit.h"
#include "text.h"

namespace hx::viewer {

constexpr size_t kSettingCapacity = 64;  // configuration values, keyword
constexpr int kCustomCommands = 10;
// Without "pagelimit=".
constexpr long kPageBytesMax = PageLimit{}.bytes_max;
constexpr int kPageLinesMax = PageLimit{}.lines_max;
constexpr long kLineIndexMax = 1L << 30;  // far beyond any page memory holds

enum class FirstLineMode { kNone = 0, kPushOut = 1, kEndStart = 2 };

/// Settings from the defaults and the configuration file; fixed after start-up.
struct ViewerConfig {
  std::string config_path = kDefaultConfigPath;
  std::string viewer_program = "hxnav.exe";
  std::string editor_command;  // default: VISUAL, EDITOR, else "vi" (set at start-up)
  std::string editor_tag;
  std::string tag_editor;
  std::string stock_page;
  std::string url_command;  // "url=": the program that opens web addresses
  char open_button = '<';
  char close_button = '>';
  std::array<std::string, kCustomCommands> custom_commands;
  std::vector<ExtensionBinding> bindings;  // at most kBindingsMax, file order
  bool session_loop = true;                // "loop=off": a viewer started by the user runs once
  // Settings of the full terminal, off unless the configuration turns them on.
  bool mouse = false;         // "mouse=on": clicks and the wheel
  bool status_line = false;   // "status=on": the position on the free last row
  bool line_numbers = false;  // "number=on": each line's index in a left margin
  bool wrap = false;          // "wrap=on": a long line on as many rows as it needs
  PageLimit page_limit;       // "pagelimit=": the page loading's limits
};

/// One line of the loaded page: offset of its text in the page buffer (the
/// text runs to the NUL that replaced its line end) and its line flag.
struct PageLine {
  size_t offset = 0;
  char flag = ' ';  // '.' holds a button, ' ' not
};

struct ViewerState {
  ViewerConfig config;

  std::string page_path = "start.hpt";
  std::string startup_keyword;
  std::string last_keyword;  // of the last search: its hits are shown, "n" looks for it
  int page_size = 24;        // P
  int page_number = 0;
  int cursor_row = 0;
  int pending_start_row = 0;
  size_t scroll_columns = 0;  // columns of the line images scrolled out to the left
  // With wrap=on: the first row of the screen page wrap_page that is shown.
  int wrap_first = 0;
  int wrap_page = -1;
  FirstLineMode first_line_mode = FirstLineMode::kNone;
  char current_drive = 'C';
  std::string current_directory;  // "\DOC\SUB", empty at the root

  // The loaded page: the file's bytes with each line end replaced by a NUL.
  bool page_loaded = false;
  std::string page_buffer;
  std::vector<PageLine> lines;  // line count = lines.size()
  TextEncoding page_encoding = TextEncoding::kShiftJis;
  // The file's own encoding: an EUC-JP or UTF-16 page is held in UTF-8.
  FileEncoding page_file_encoding = FileEncoding::kShiftJis;
  bool page_has_bom = false;           // the first line starts after the mark
  std::string page_line_end = "\r\n";  // "\n" for a page whose lines end in LF alone

  int line_count() const { return static_cast<int>(lines.size()); }
  int cursor_line() const { return page_number * page_size + cursor_row; }
  /// The text of a line; empty for the end position and beyond.
  const char* LineText(int index) const {
    return (page_loaded && index >= 0 && index < line_count())
               ? page_buffer.c_str() + lines[index].offset
               : "";
  }
};

}  // namespace hx::viewer
