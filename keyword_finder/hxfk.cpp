// The keyword finder's run, from the command line to the viewer.
#include "keyword_finder/hxfk.h"

#include "console.h"
#include "dos_path.h"
#include "interrupt.h"
#include "keyword_finder/finder_settings.h"
#include "keyword_finder/search.h"
#include "page_limit.h"
#include "process.h"
#include "program_info.h"
#include "text_util.h"

namespace hx::keyword_finder {
namespace {

// "%s のファイル一覧を %s に出力しますか？"
constexpr const char* kAskListDirectory =
    "%s \x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x88\xEA\x97\x97\x82\xF0 %s \x82\xC9\x8Fo\x97\xCD\x82"
    "\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// "ディレクトリのファイル一覧を\n %s に出力しますか？"
constexpr const char* kAskListCurrent =
    "\x83"
    "f\x83"
    "B\x83\x8C\x83N\x83g\x83\x8A\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x88\xEA\x97\x97"
    "\x82\xF0\n %s \x82\xC9\x8Fo\x97\xCD\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// "%s 内の %s を探して\n %s に一覧を出力しますか？"
constexpr const char* kAskSearchFiles =
    "%s \x93\xE0\x82\xCC %s \x82\xF0\x92T\x82\xB5\x82\xC4\n %s \x82\xC9\x88\xEA\x97\x97\x82\xF0"
    "\x8Fo\x97\xCD\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// "%s を参照し-%s-を探して\n %s に出力しますか？"
constexpr const char* kAskSearchReference =
    "%s \x82\xF0\x8EQ\x8F\xC6\x82\xB5-%s-\x82\xF0\x92T\x82\xB5\x82\xC4\n %s \x82\xC9\x8Fo\x97\xCD"
    "\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// "\nキーワードはありませんでした。"
constexpr const char* kReportNoHit =
    "\n\x83L\x81[\x83\x8F\x81[\x83h\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5"
    "\x82\xBD\x81"
    "B";
// "\n参照ファイルにボタンがありません。"
constexpr const char* kReportNoFile =
    "\n\x8EQ\x8F\xC6\x83t\x83@\x83"
    "C\x83\x8B\x82\xC9\x83{\x83^\x83\x93\x82\xAA\x82\xA0\x82\xE8"
    "\x82\xDC\x82\xB9\x82\xF1\x81"
    "B";
// "\n検索中にエラーが起きたので結果は信頼できません。"
constexpr const char* kReportSearchError =
    "\n\x8C\x9F\x8D\xF5\x92\x86\x82\xC9\x83G\x83\x89\x81[\x82\xAA\x8BN\x82\xAB\x82\xBD\x82\xCC\x82"
    "\xC5\x8C\x8B\x89\xCA\x82\xCD\x90M\x97\x8A\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81"
    "B";

// Exit statuses besides 0 (help, a refused question, the viewer started).
constexpr int kStatusNoHit = 1;   // nothing found
constexpr int kStatusFailed = 2;  // nothing to search, or a search error

constexpr const char* kHelpText[] = {
    "\n------------------------------------- Hxfk help\n",
    "hxfk [key] [/R] [/F] [/W] [/V] [/?]",
    "\n key    key_word or path or None ",
    "\n /R     Reference file name",
    "\n /F     File name to be searched",
    "\n /W     Pickup key words and after",
    "\n /V     Pickup lines including key word",
    "\n\n--------------------------------------- Hxfk help\n",
};

// "\n\nhxfk [キーワード] [/R] [/F] [/W] [/V] [/?]\n キーワード  探す語、パス、または省略\n /R
// 参照ファイル名\n /F     探すファイル名\n /W     キーワードとその後を拾う\n /V
// キーワードを含む行を拾う\n"
constexpr char kHxfkHelpJa[] =
    "\n\nhxfk [\x83L\x81[\x83\x8f\x81[\x83h] [/R] [/F] [/W] [/V] [/?]\n \x83L\x81[\x83\x8f"
    "\x81[\x83h  \x92T\x82\xb7\x8c\xea\x81"
    "A\x83p\x83X\x81"
    "A\x82\xdc\x82\xbd\x82\xcd"
    "\x8f\xc8\x97\xaa\n /R     \x8eQ\x8f\xc6\x83t\x83@\x83"
    "C\x83\x8b\x96\xbc\n /F     "
    "\x92T\x82\xb7\x83t\x83@\x83"
    "C\x83\x8b\x96\xbc\n /W     \x83L\x81[\x83\x8f\x81[\x83h"
    "\x82\xc6\x82\xbb\x82\xcc\x8c\xe3\x82\xf0\x8f"
    "E\x82\xa4\n /V     \x83L\x81[\x83\x8f"
    "\x81[\x83h\x82\xf0\x8a\xdc\x82\xde\x8ds\x82\xf0\x8f"
    "E\x82\xa4\n";

// Asks before anything is read or written; false when the answer is no.
bool Confirm(const FinderRequest& request, const std::string& result_name) {
  ConsoleWrite(ConfirmationQuestion(request, result_name));
  ConsoleWrite("\n\n---------- Yes or No ?:");
  int key = ConsoleReadChar();
  if (key == 'n' || key == 'N') return false;
  ConsoleWrite("\n");
  return true;
}

void Report(const SearchOutcome& outcome) {
  if (outcome.status == SearchStatus::kNoFile) {
    ConsoleWrite(kReportNoFile);
  } else if (outcome.status == SearchStatus::kSearchError) {
    ConsoleWrite(kReportSearchError);
  } else {
    ConsoleWrite(kReportNoHit);
  }
  ConsoleWrite("\n-----Hit any key :");
  ConsoleReadChar();
}

}  // namespace

std::string ConfirmationQuestion(const FinderRequest& request, const std::string& result_name) {
  if (request.path_word) {
    return FormatText(kAskListDirectory, request.directory_part.c_str(),
                      request.result_path.c_str());
  }
  if (request.key_wildcard) return FormatText(kAskListCurrent, result_name.c_str());
  if (request.target_mode == TargetMode::kFile || request.target_wildcard) {
    return FormatText(kAskSearchFiles, request.target.c_str(), request.key.c_str(),
                      request.result_path.c_str());
  }
  return FormatText(kAskSearchReference, request.target.c_str(), request.key.c_str(),
                    request.result_path.c_str());
}

int RunHxfk(const std::vector<std::string>& words) {
  const auto show_help = [] {
    for (const char* text : kHelpText) ConsoleWrite(text);
    ConsoleWrite(kHxfkHelpJa);
  };
  if (auto answered = AnswerHelpOrVersion(words, "hxfk", show_help)) return *answered;
  FinderSettings settings;
  LoadFinderConfig(&settings);
  FinderRequest request = ParseFinderCommandLine(words, DosCurrentPath(), &settings);
  if (request.help) {
    for (const char* text : kHelpText) ConsoleWrite(text);
    ConsoleFlush();
    return 0;
  }
  if (!Confirm(request, EffectiveResultName(settings))) return 0;

  SearchOutcome outcome = RunSearch(request, settings);
  if (outcome.status == SearchStatus::kInterrupted) {
    ConsoleWrite("\n");
    ConsoleFlush();
    return kInterruptedStatus;
  }
  if (outcome.status != SearchStatus::kLines || outcome.lines == 0) {
    Report(outcome);
    return outcome.status == SearchStatus::kLines ? kStatusNoHit : kStatusFailed;
  }
  // The full path, so that the viewer opens the very file just written
  // whatever form the configured name has.
  WarnIfPageTooBigForViewer(request.result_path);
  ExecReplace(settings.viewer_program, {request.result_path});
  ConsolePrintf("Can't execute [%s].\n", settings.viewer_program.c_str());
  ConsoleWrite("---------- Hit any key :");
  ConsoleReadChar();
  return 0;  // the result page is written: only the viewer is missing
}

}  // namespace hx::keyword_finder
