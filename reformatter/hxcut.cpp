// hxcut's dialogue on the console around the file reformatting.
#include "reformatter/hxcut.h"

#include "config_path.h"
#include "console.h"
#include "interrupt.h"
#include "program_info.h"
#include "reformatter/options.h"
#include "reformatter/reformat_file.h"

namespace hx::reformatter {
namespace {

constexpr const char* kHelpTexts[] = {
    "\n--------------------------------Hxcut.exe help\n",
    "\nhxcut f_name [/Wn] [/Tn] [/?]",
    "\n\n  f_name=file name to be cut",
    "\n  /W=width of column",
    "\n  /T=tab calums",
    "\n\n---------------------Hit any key!",
};
// "%s を %d 桁、tab %d で整形しますか？ Yes or No ?:"
constexpr const char* kConfirmFormat =
    "%s \x82\xf0 %d \x8c\x85\x81\x41tab %d \x82\xc5\x90\xae\x8c\x60\x82\xb5\x82\xdc\x82\xb7"
    "\x82\xa9\x81\x48 Yes or No ?:";
// 桁数と tab は 1 から 32767 で指定してください。
constexpr const char* kOutOfRange =
    "\n\x8c\x85\x90\x94\x82\xc6 tab \x82\xcd 1 \x82\xa9\x82\xe7 32767 \x82\xc5\x8e\x77\x92\xe8"
    "\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";
// ": /R は classic か jlreq、/H は on か off で指定してください。"
constexpr const char* kBadRuleWord =
    ": /R \x82\xcd classic \x82\xa9 jlreq\x81"
    "A/H \x82\xcd on \x82\xa9 off \x82\xc5\x8ew\x92\xe8"
    "\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81"
    "B";
constexpr const char* kDone = "\n----------Done!:";
// "\n\nhxcut ファイル名 [/Wn] [/Tn] [/?]\n\n  ファイル名=整形するファイル名\n  /W=桁数\n
// /T=タブの桁数\n"
constexpr char kHxcutHelpJa[] =
    "\n\nhxcut \x83t\x83@\x83"
    "C\x83\x8b\x96\xbc [/Wn] [/Tn] [/?]\n\n  \x83t\x83@\x83"
    "C"
    "\x83\x8b\x96\xbc=\x90\xae\x8c`\x82\xb7\x82\xe9\x83t\x83@\x83"
    "C\x83\x8b\x96\xbc\n  /W"
    "=\x8c\x85\x90\x94\n  /T=\x83^\x83u\x82\xcc\x8c\x85\x90\x94\n";
// "  /Rjlreq=日本語の行分割 (JLREQ)\n  /Hoff=句読点のぶら下げなし\n"
constexpr char kRuleHelpJa[] =
    "  /Rjlreq=\x93\xfa\x96{\x8c\xea\x82\xcc\x8ds\x95\xaa\x8a\x84 (JLREQ)\n  /Hoff=\x8b\xe5\x93\xc7"
    "\x93_\x82\xcc\x82\xd4\x82\xe7\x89\xba\x82\xb0\x82\xc8\x82\xb5\n";

constexpr const char* kHitAnyKey = "\n----------Hit any key!:";

// One key without echo; an extended key's scan code is taken with it, so that
// it does not answer the next question.
int ReadOneKey() {
  int key = ConsoleReadChar();
  if (key == 0) ConsoleReadChar();
  return key;
}

void ReportFailure(const std::string& message) {
  ConsoleWrite(message);
  ConsoleWrite(kHitAnyKey);
  ReadOneKey();
}

}  // namespace

int RunHxcut(const std::vector<std::string>& words) {
  // The help text without its closing "Hit any key!": --help waits for nothing.
  const auto show_help = [] {
    for (size_t i = 0; i + 1 < std::size(kHelpTexts); ++i) ConsoleWrite(kHelpTexts[i]);
    ConsoleWrite(kHxcutHelpJa);
    ConsoleWrite(kRuleHelpJa);
    ConsoleWrite("\nInstalled as hxcut: hxcut f_name [/Wn] [/Tn] [/Rrule] [/Hhang] [/?]\n");
    ConsoleWrite("  /Rjlreq=Japanese line breaking of today (rule=jlreq), /Rclassic=the default\n");
    ConsoleWrite(
        "  /Hoff=no full stop or comma hangs past the width (hang=off), /Hon=the default\n");
  };
  if (auto answered = AnswerHelpOrVersion(words, "hxcut", show_help)) return *answered;
  Settings settings;
  ReadConfiguration(ConfigPathOrDefault(), &settings);
  ApplyWords(words, &settings);
  if (WantsHelp(words, settings)) {
    for (const char* text : kHelpTexts) ConsoleWrite(text);
    ReadOneKey();
    return 0;
  }
  if (!SettingsInRange(settings)) {
    ReportFailure(kOutOfRange);
    return kFailureStatus;
  }
  if (!settings.bad_word.empty()) {
    ReportFailure("\n" + settings.bad_word + kBadRuleWord);
    return kFailureStatus;
  }

  ConsolePrintf(kConfirmFormat, settings.source.c_str(), static_cast<int>(settings.width),
                static_cast<int>(settings.tab_size));
  int key = ReadOneKey();
  if (key == 'n' || key == 'N') return 0;

  ReformatResult result;
  {
    // Ctrl+C from here on stops the work cleanly instead of ending the run
    // with a work file left behind.
    InterruptCatcher catcher;
    result = ReformatFile(settings.source, static_cast<int>(settings.width),
                          static_cast<int>(settings.tab_size), settings.rule);
  }
  if (result == ReformatResult::kInterrupted) {
    ConsoleWrite(ResultMessage(result));
    return kInterruptedStatus;
  }
  if (result != ReformatResult::kSuccess) {
    ReportFailure(ResultMessage(result));
    return kFailureStatus;
  }
  ConsoleWrite(kDone);
  return 0;
}

}  // namespace hx::reformatter
