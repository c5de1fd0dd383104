// hxtl: asks, writes the title tree page, then shows it in the viewer.
#include "title_tree/hxtl.h"

#include <algorithm>

#include "built_page.h"
#include "config_file.h"
#include "config_path.h"
#include "console.h"
#include "dos_file.h"
#include "dos_path.h"
#include "interrupt.h"
#include "interrupted_page.h"
#include "keys.h"
#include "overwrite_question.h"
#include "page_limit.h"
#include "process.h"
#include "program_info.h"
#include "text.h"
#include "title_tree/messages.h"
#include "title_walk.h"
#include "tree_limit.h"

namespace hx::title_tree {
namespace {

constexpr int kStatusOverwriteRefused = 255;
constexpr int kStatusCannotCreate = 2;
constexpr int kStatusTooBig = 3;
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

// The encoding choice and the tree's bound in kilobytes.
long long ReadHxtlConfig() {
  long long limit_kilobytes = kTreeLimitDefaultKilobytes;
  ReadConfigLines(ConfigPathOrDefault(), kWholeLines, [&](std::string_view line) {
    ApplyEncodingConfigLine(line);
    if (std::optional<long long> set = ParseTreeLimitLine(line)) limit_kilobytes = *set;
  });
  return limit_kilobytes;
}

// The bytes `text` takes in the page, each line end stored as CR LF.
long long PageBytes(std::string_view text) {
  return static_cast<long long>(text.size() + std::count(text.begin(), text.end(), '\n'));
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

// "\nhxtl [Start_file_name [Out_put_file_name] ]\n  Start_file_name  first page (default START.HPT,
// asked before going on)\n  Out_put_file_name  the title tree written (default HXTREE.HPT)\n\nhxtl
// [開始ファイル名 [出力ファイル名] ]\n  開始ファイル名  最初のページ (省略時
// START.HPT、実行前に確認)\n  出力ファイル名  書き出すタイトルツリー (省略時 HXTREE.HPT)\n"
constexpr char kHxtlHelp[] =
    "\nhxtl [Start_file_name [Out_put_file_name] ]\n  Start_file_name  first page (default "
    "START.HPT, asked before going on)\n  Out_put_file_name  the title tree written (defaul"
    "t HXTREE.HPT)\n\nhxtl [\x8aJ\x8en\x83t\x83@\x83"
    "C\x83\x8b\x96\xbc [\x8fo\x97\xcd\x83"
    "t\x83@\x83"
    "C\x83\x8b\x96\xbc] ]\n  \x8aJ\x8en\x83t\x83@\x83"
    "C\x83\x8b\x96\xbc  "
    "\x8d\xc5\x8f\x89\x82\xcc\x83y\x81[\x83W (\x8f\xc8\x97\xaa\x8e\x9e START.HPT\x81"
    "A"
    "\x8e\xc0\x8ds\x91O\x82\xc9\x8am\x94"
    "F)\n  \x8fo\x97\xcd\x83t\x83@\x83"
    "C\x83\x8b"
    "\x96\xbc  \x8f\x91\x82\xab\x8fo\x82\xb7\x83^\x83"
    "C\x83g\x83\x8b\x83"
    "c\x83\x8a\x81["
    " (\x8f\xc8\x97\xaa\x8e\x9e HXTREE.HPT)\n";

}  // namespace

int RunHxtl(const std::vector<std::string>& words) {
  if (auto answered = AnswerHelpOrVersion(words, "hxtl", [] { ConsoleWrite(kHxtlHelp); }))
    return *answered;
  const long long limit_kilobytes = ReadHxtlConfig();
  HxtlNames names = NamesFromWords(words);
  if (names.confirm && !AskStart()) return 0;
  if (!AskOverwrite(names.output_page)) return kStatusOverwriteRefused;

  TextWriter out;
  if (!out.CreateReplacing(names.output_page)) {
    ConsolePrintf(kCannotCreateFormat, names.output_page.c_str());
    return kStatusCannotCreate;
  }
  out.Write(kHeader);
  // Measured once the page is emptied: an old tree's room counts as free.
  const long long limit_bytes = TreeLimitBytes(limit_kilobytes, names.output_page);
  long long page_bytes = PageBytes(kHeader);
  bool too_big = false;
  // Ctrl+C stops the walk; the tree page begun is removed, not shown.
  InterruptCatcher catcher;
  // The walk does not change directory: the current one is looked up once,
  // not for every page opened.
  const std::string current_path = DosCurrentPath();
  auto read_page = [&current_path](const std::string& name) {
    return ReadPageFacts(DosAbsolutePathFrom(current_path, name));
  };
  // The page is Shift-JIS while every entry has a CP932 form, else UTF-8.
  BuiltPage page(out);
  TitleWalk walk(read_page, [&](const std::string& entry, TextEncoding encoding) {
    if (Interrupted()) return false;
    // An entry that would take the page past its bound ends the tree before it.
    page_bytes += PageBytes(entry);
    if (page_bytes > limit_bytes) {
      too_big = true;
      return false;
    }
    ConsolePutChar('.');
    return page.Write(entry, encoding);
  });
  WalkEnd end = walk.WalkStart(names.start_page);
  if (Interrupted()) return AbandonInterruptedPage(out);
  // A tree page that did not reach the disk whole is not shown as if it had.
  if (!out.Close()) {
    ConsolePrintf(kCannotWriteFormat, names.output_page.c_str());
    return kStatusCannotCreate;
  }

  if (too_big) {
    ConsolePrintf(kTooBigFormat, limit_bytes / 1024);
    return kStatusTooBig;
  }
  if (end == WalkEnd::kWalked) return ShowInViewer(names.output_page);
  ConsoleWrite(kErrorEnd);
  ConsoleReadChar();
  return kFailureStatus;
}

}  // namespace hx::title_tree
