// Settings of hxtree and their reading from the configuration file.
#pragma once

#include <string>
#include <string_view>

#include "config_path.h"

namespace hx::dir_tree {

struct TreeSettings {
  std::string config_path = kDefaultConfigPath;
  char open_button = '<';
  char close_button = '>';
  std::string page_path = "hxtree.hpt";
  std::string viewer = "hxnav.exe";
  /// Threads of the tree walk (HXTREE_THREADS); 0: one per core the process
  /// may run on, at most kTreeThreadsDefaultMax.
  int threads = 0;
};

constexpr int kTreeThreadsDefaultMax = 4;
constexpr int kTreeThreadsMax = 64;

/// The threads the tree walk runs on: the setting, or the default for 0.
int TreeThreads(const TreeSettings& settings);

/// Applies one configuration line (as read, possibly with its "\n") to the
/// settings: "button=", "hxtree=", "hxnav=", keys blind to case after the
/// leading bytes of 0x20 and below. Other lines change nothing.
void ApplyTreeConfigLine(std::string_view line, TreeSettings& settings);

/// Takes the configuration file path from HXNAV and reads the file; a
/// missing file leaves the defaults without a message. HXTREE_THREADS, when
/// it holds a count above 0, sets the threads.
void ReadTreeConfig(TreeSettings& settings);

}  // namespace hx::dir_tree
