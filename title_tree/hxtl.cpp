// hxtl: asks, writes the title tree page, then shows it in the viewer.
#include "title_tree/hxtl.h"

#include "common/built_page.h"
#include "common/config_path.h"
#include "common/console.h"
#include "common/page_limit.h"
#include "common/dos_file.h"
#include "common/dos_path.h"
#include "common/interrupt.h"
#include "common/interrupted_page.h"
#include "common/keys.h"
#include "common/overwrite_question.h"
#include "common/process.h"
#include "common/program_info.h"
#include "common/text.h"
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

int ShowInViewer(const std::string& output_page) {
  WarnIfPageTooBigForViewer(output_page);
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

namespace {

// "\nhxtl [Start_file_name [Out_put_file_name] ]\n  Start_file_name  first page (default START.HPT, asked before going on)\n  Out_put_file_name  the title tree written (default HXTREE.HPT)\n\nhxtl [開始ファイル名 [出力ファイル名] ]\n  開始ファイル名  最初のページ (省略時 START.HPT、実行前に確認)\n  出力ファイル名  書き出すタイトルツリー (省略時 HXTREE.HPT)\n"
constexpr char kHxtlHelp[] =
    "\nhxtl [Start_file_name [Out_put_file_name] ]\n  Start_file_name  first page (default "
    "START.HPT, asked before going on)\n  Out_put_file_name  the title tree written (defaul"
    "t HXTREE.HPT)\n\nhxtl [\x8aJ\x8en\x83t\x83@\x83" "C\x83\x8b\x96\xbc [\x8fo\x97\xcd\x83"
    "t\x83@\x83" "C\x83\x8b\x96\xbc] ]\n  \x8aJ\x8en\x83t\x83@\x83" "C\x83\x8b\x96\xbc  "
    "\x8d\xc5\x8f\x89\x82\xcc\x83y\x81[\x83W (\x8f\xc8\x97\xaa\x8e\x9e START.HPT\x81" "A"
    "\x8e\xc0\x8ds\x91O\x82\xc9\x8am\x94" "F)\n  \x8fo\x97\xcd\x83t\x83@\x83" "C\x83\x8b"
    "\x96\xbc  \x8f\x91\x82\xab\x8fo\x82\xb7\x83^\x83" "C\x83g\x83\x8b\x83" "c\x83\x8a\x81["
    " (\x8f\xc8\x97\xaa\x8e\x9e HXTREE.HPT)\n";

}  // namespace

int RunHxtl(const std::vector<std::string>& words) {
  if (auto answered = AnswerHelpOrVersion(words, "hxtl", [] { ConsoleWrite(kHxtlHelp); }))
    return *answered;
  ReadEncodingChoice(ConfigPathOrDefault());
  HxtlNames names = NamesFromWords(words);
  if (names.confirm && !AskStart()) return 0;
  if (!AskOverwrite(names.output_page)) return kStatusOverwriteRefused;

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
  // The page is Shift-JIS while every entry has a CP932 form, else UTF-8.
  BuiltPage page(out, names.output_page);
  TitleWalk walk(read_page, [&](const std::string& entry, TextEncoding encoding) {
    if (Interrupted()) return false;
    ConsolePutChar('.');
    return page.Write(entry, encoding);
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
  return kFailureStatus;
}

}  // namespace hx::title_tree
