// hxplus's run: settings, names, preview, questions, store.
#include "memo_store/hxplus.h"

#include <cstdint>

#include "console.h"
#include "dos_file.h"
#include "env.h"
#include "interrupt.h"
#include "listed_name.h"
#include "memo_store/memo_box.h"
#include "memo_store/memo_names.h"
#include "memo_store/memo_preview.h"
#include "memo_store/memo_questions.h"
#include "memo_store/memo_settings.h"
#include "memo_store/memo_storing.h"
#include "program_info.h"
#include "text.h"

namespace hx::memo_store {

namespace {

void ShowHelp() {
  ConsoleWrite("\n-------------------------------------Hxplus help");
  ConsoleWrite("\n\nystor [file] [/\\dir] [/Sn]");
  ConsoleWrite("\n    file   file name to be stored");
  ConsoleWrite("\n    /\\dir  sub box directory");
  ConsoleWrite("\n    /Sn    index Style(0-4)");
  ConsoleWrite("\n\n-------------------------Hxplus help end");
}

// "\n\nystor [ファイル] [/\dir] [/Sn]\n    ファイル  格納するファイル名\n    /\dir
// サブボックスのディレクトリ\n    /Sn    索引の形式(0-4)\n"
constexpr char kHxplusHelpJa[] =
    "\n\nystor [\x83t\x83@\x83"
    "C\x83\x8b] [/\\dir] [/Sn]\n    \x83t\x83@\x83"
    "C\x83\x8b "
    " \x8ai\x94[\x82\xb7\x82\xe9\x83t\x83@\x83"
    "C\x83\x8b\x96\xbc\n    /\\dir  \x83T\x83u"
    "\x83{\x83"
    "b\x83N\x83X\x82\xcc\x83"
    "f\x83"
    "B\x83\x8c\x83N\x83g\x83\x8a\n    /Sn    "
    "\x8d\xf5\x88\xf8\x82\xcc\x8c`\x8e\xae(0-4)\n";

// What the help texts above leave out: the name the program is installed
// under, and that the default answers delete the source.
constexpr char kInstalledNote[] =
    "\nInstalled as hxplus: hxplus [file] [/\\dir] [/Sn]\n"
    "Enter at both questions stores the file and then DELETES it (a move into\n"
    "the memo box); answer 1 at the first question to keep it.\n";

void ReportCancel() {
  // "\nファイルの登録は中止しました"
  ConsoleWrite(
      "\n\x83t\x83@\x83"
      "C\x83\x8B\x82\xCC\x93o\x98^\x82\xCD\x92\x86\x8E~\x82\xB5\x82"
      "\xDC\x82\xB5\x82\xBD");
  ConsoleWrite(" ----- Hit any key -----");
  WaitForKey();
}

}  // namespace

int RunHxplus(const std::vector<std::string>& words) {
  const auto show_help = [] {
    ShowHelp();
    ConsoleWrite(kHxplusHelpJa);
    ConsoleWrite(kInstalledNote);
  };
  if (auto answered = AnswerHelpOrVersion(words, "hxplus", show_help)) return *answered;
  MemoSettings settings;
  // No configuration file at all is a first run: the defaults serve.
  if (!ReadMemoConfig(settings) && DosExists(settings.config_path)) {
    ConsoleWrite("You must specify path for memo.hpt.");
    WaitForKey();
  }
  MemoCommand command = ParseMemoCommandLine(words, settings);
  if (command.help) {
    ShowHelp();
    return 0;
  }

  MemoPlace place = DeriveMemoPlace(settings.index_path, command.sub_box);
  switch (PrepareMemoBox(place)) {
    case MemoBoxState::kReady: break;
    case MemoBoxState::kDeclined: ReportCancel(); return 0;
    case MemoBoxState::kUnusable: return kFailureStatus;
  }
  std::string extension = ExtensionOf(command.file);
  int64_t now = TimeNow();
  auto stamp = static_cast<uint32_t>(now);
  std::string date = DateText(ToLocalTime(now));
  std::string copy_path = StoredCopyPath(place.box, stamp, extension);
  std::string button = ButtonText(settings.open_button, settings.close_button, stamp, extension);

  Keyword keyword = ShowPreview(command.file);
  // The file's name stands on the memo page as typed, unless it would split
  // the index line or make a button of its own there; composed, so that a
  // name a Mac wrote decomposed shows the character CP932 holds, not an
  // escape of its mark.
  if (keyword.text.empty())
    keyword = Keyword{
        ListedText(ComposedDosName(command.file), settings.open_button, settings.close_button)};
  SourceChoice choice = AskSourceChoice();
  if (choice == SourceChoice::kCancel || !AskKeyword(keyword)) {
    ReportCancel();
    return 0;
  }

  {
    // Ctrl+C during the copy removes the copy begun; the source stays.
    InterruptCatcher catcher;
    const bool copied = CopyToMemoBox(command.file, copy_path);
    if (Interrupted()) {
      ConsoleWrite("^C");
      return kInterruptedStatus;
    }
    if (!copied) return kFailureStatus;
  }
  if (!AppendIndexLine(place.index_path, IndexEntry{settings.index_style, button, keyword, date})) {
    // A copy the index does not name would never be found again.
    DosDelete(copy_path);
    return kFailureStatus;
  }
  return DealWithSource(command.file, choice) ? 0 : kFailureStatus;
}

}  // namespace hx::memo_store
