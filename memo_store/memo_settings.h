// Settings of hxplus: defaults, the configuration file and the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config_path.h"

namespace hx::memo_store {

struct MemoSettings {
  std::string config_path = kDefaultConfigPath;
  std::string index_path = DefaultMemoIndexPath();
  char index_style = '0';
  char open_button = '<';
  char close_button = '>';
};

/// Applies one configuration line (as read, possibly with its "\n"):
/// "hxplus=", "hxstyle=", "button=" blind to case after the leading bytes of
/// 0x20 and below; ";" starts a comment. Other lines change nothing.
void ApplyMemoConfigLine(std::string_view line, MemoSettings& settings);

/// Takes the configuration file path (ConfigPathOrDefault) and reads the
/// file. False when it cannot be opened (the defaults stay).
bool ReadMemoConfig(MemoSettings& settings);

struct MemoCommand {
  bool help = false;
  std::string file;     // the file to store, as typed (cut at a control byte)
  std::string sub_box;  // "\name", or empty
};

/// Reads the words; "/Sn" and "/Bxy" change `settings`. No word at all, or
/// "/?", asks for the help text.
MemoCommand ParseMemoCommandLine(const std::vector<std::string>& words, MemoSettings& settings);

}  // namespace hx::memo_store
