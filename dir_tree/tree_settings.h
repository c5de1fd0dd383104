// Settings of hxtree and their reading from the configuration file.
#pragma once

#include <string>
#include <string_view>

#include "common/config_path.h"

namespace hx::dir_tree {

struct TreeSettings {
  std::string config_path = kDefaultConfigPath;
  char open_button = '<';
  char close_button = '>';
  std::string page_path = "hxtree.hpt";
  std::string viewer = "hxnav.exe";
};

/// Applies one configuration line (as read, possibly with its "\n") to the
/// settings: "button=", "hxtree=", "hxnav=", keys blind to case after the
/// leading bytes of 0x20 and below. Other lines change nothing.
void ApplyTreeConfigLine(std::string_view line, TreeSettings& settings);

/// Takes the configuration file path from HXNAV and reads the file; a
/// missing file leaves the defaults without a message.
void ReadTreeConfig(TreeSettings& settings);

}  // namespace hx::dir_tree
