// hxtl: asks, writes the title tree page, then shows it in the viewer.
#include "title_tree/hxtl.h"

#include "common/console.h"
#include "common/dos_file.h"
#include "common/dos_path.h"
#include "common/interrupt.h"
#include "common/interrupted_page.h"
#include "common/keys.h"
#include "common/process.h"
#include "title_tree/messages.h"
#include "title_tree/title_walk.h"

namespace hx::title_tree {
namespace {

constexpr int kStatusOverwriteRefused = 255;
constexpr int kStatusCannotCreate = 2;
constexpr char kHeader[] = ".---------- HXtl output \n\n";
constexpr char kViewer[] = "hxnav";

bool AskStart() {
  ConsoleWrite(kIntro);
  ConsoleWrite(kHelpLine);
  ConsoleWrite(kStartName);
  ConsoleWrite(kOutputName);
  ConsoleWrite(kConfirmStart);
  if (ConsoleReadChar() != keycode::kEnter) return false;
  ConsoleWrite(kNowMaking);
  return true;
}

// A read-only page is not asked about: creating it fails next.
bool MayOverwrite(const std::string& output_page) {
  int attributes = DosGetAttributes(output_page);
  if (attributes < 0 || (attributes & kAttrReadOnly)) return true;
  ConsolePrintf(kOverwriteFormat, output_page.c_str());
  ConsoleWrite(kOverwriteCancel);
  return ConsoleReadChar() == keycode::kEnter;
}

int ShowInViewer(const std::string& output_page) {
  int status = RunAndWait(kViewer, {output_page});
  if (status >= 0) return status;
  ConsolePrintf(kCannotExecuteFormat, kViewer);
  return 0;
}

}  // namespace

HxtlNames NamesFromWords(const std::vector<std::string>& words) {
  if (words.empty()) return {"START.HPT", "HXTREE.HPT", true};
  if (words.size() == 1) return {words[0], "hxtree.hpt", false};
  return {words[0], words[1], false};
}

int RunHxtl(const std::vector<std::string>& words) {
  HxtlNames names = NamesFromWords(words);
  if (names.confirm && !AskStart()) return 0;
  if (!MayOverwrite(names.output_page)) return kStatusOverwriteRefused;

  TextWriter out;
  if (!out.Create(names.output_page)) {
    ConsolePrintf(kCannotCreateFormat, names.output_page.c_str());
    return kStatusCannotCreate;
  }
  out.Write(kHeader);
  // Ctrl+C stops the walk; the tree page begun is removed, not shown.
  InterruptCatcher catcher;
  // The walk does not change directory: the current one is looked up once,
  // not for every page opened.
  const std::string current_path = DosCurrentPath();
  auto read_page = [&current_path](const std::string& name) {
    return ReadPageFacts(DosAbsolutePathFrom(current_path, name));
  };
  TitleWalk walk(read_page, [&out](const std::string& entry) {
    if (Interrupted()) return false;
    ConsolePutChar('.');
    return out.Write(entry);
  });
  WalkEnd end = walk.WalkStart(names.start_page);
  if (Interrupted()) return AbandonInterruptedPage(out, names.output_page);
  // A tree page that did not reach the disk whole is not shown as if it had.
  if (!out.Close()) {
    ConsolePrintf(kCannotWriteFormat, names.output_page.c_str());
    return kStatusCannotCreate;
  }

  if (end == WalkEnd::kWalked) return ShowInViewer(names.output_page);
  ConsoleWrite(kErrorEnd);
  ConsoleReadChar();
  return 0;
}

}  // namespace hx::title_tree
