// hxtree's run: configuration, command line, the listing page, the hand-over.
#include "dir_tree/hxtree.h"

#include "console.h"
#include "dir_tree/tree_command_line.h"
#include "dir_tree/tree_lister.h"
#include "dir_tree/tree_settings.h"
#include "dos_file.h"
#include "dos_path.h"
#include "interrupt.h"
#include "interrupted_page.h"
#include "page_limit.h"
#include "process.h"
#include "program_info.h"

namespace hx::dir_tree {

namespace {

// Shown alone when the parsed command line asks for help; the show_help lambda in RunHxtree adds
// the Japanese text after it.
void ShowHelp() {
  ConsoleWrite("\n----------------------Hxtree help");
  ConsoleWrite("\n\nhxtree path [/s][/?]");
  ConsoleWrite("\n    path  path name");
  ConsoleWrite("\n    /s\x81\x40\x81\x40include sub directory");  // "/s　　include ..."
  ConsoleWrite("\nEx:hxtree c:\\*.* /s");
  ConsoleWrite("\n\n----------------------help end");
}

// "\n\nhxtree パス [/s][/?]\n    パス  パス名\n    /s　　サブディレクトリも含める\n例:hxtree c:\*.*
// /s\n"
constexpr char kHxtreeHelpJa[] =
    "\n\nhxtree \x83p\x83X [/s][/?]\n    \x83p\x83X  \x83p\x83X\x96\xbc\n    /s\x81@\x81@"
    "\x83T\x83u\x83"
    "f\x83"
    "B\x83\x8c\x83N\x83g\x83\x8a\x82\xe0\x8a\xdc\x82\xdf\x82\xe9\n"
    "\x97\xe1:hxtree c:\\*.* /s\n";

// Flushes first, so that the message just written is on the screen before the read blocks.
void WaitForKey() {
  ConsoleFlush();
  ConsoleReadChar();
}

}  // namespace

int RunHxtree(const std::vector<std::string>& words) {
  const auto show_help = [] {
    ShowHelp();
    ConsoleWrite(kHxtreeHelpJa);
  };
  // A value here is the exit status: the run ends before the configuration is read or the page is
  // created.
  if (auto answered = AnswerHelpOrVersion(words, "hxtree", show_help)) return *answered;
  TreeSettings settings;
  ReadTreeConfig(settings);
  std::string current_dir = WithTrailingBackslash(DosCurrentPath());

  TreeCommand command = ParseTreeCommandLine(words, current_dir);
  if (command.help) {
    ShowHelp();
    return 0;
  }
  if (command.path_too_long) {
    ConsolePrintf("Path name too long: %s", command.path_word.c_str());
    return kFailureStatus;
  }

  // The listing and the lister below work on this page, so it is declared first and outlives both.
  TextWriter page;
  if (!page.CreateReplacing(settings.page_path)) {
    ConsoleWrite("Can't open temporaly file");
    return kFailureStatus;
  }
  ListingOptions options;
  options.include_subdirectories = command.include_subdirectories;
  options.full_path = NeedsFullPath(command.search_path, current_dir);
  options.open_button = settings.open_button;
  options.close_button = settings.close_button;
  options.threads = TreeThreads(settings);
  BuiltPage listing(page);
  TreeLister lister(listing, options);
  {
    // Ctrl+C stops the walk; the listing begun is removed, not shown.
    InterruptCatcher catcher;
    if (command.include_subdirectories) {
      lister.ListTree(command.search_path);
    } else {
      lister.ListDirectory(command.search_path);
    }
    // Asked while the catcher is still in force and before Close, so that a walk cut short gets
    // neither the "File not found." message nor the viewer.
    if (Interrupted()) return AbandonInterruptedPage(page);
  }
  // A page that did not reach the disk whole is not shown as the listing.
  if (!page.Close()) {
    ConsolePrintf("Error while writing %s", settings.page_path.c_str());
    WaitForKey();
    return kFailureStatus;
  }

  // The page is already closed here, so a search without a match leaves it on disk, empty, and
  // skips the viewer.
  if (lister.file_lines() == 0) {
    ConsoleWrite("File not found.");
    WaitForKey();
    return kFailureStatus;
  }
  // Has to come before ExecReplace, which returns only when the viewer could not be started.
  WarnIfPageTooBigForViewer(settings.page_path);
  ExecReplace(settings.viewer, {settings.page_path});
  ConsolePrintf("Can't execute %s.", settings.viewer.c_str());
  WaitForKey();
  return 0;
}

}  // namespace hx::dir_tree
