// hxmove: copies, or moves, the files that the buttons of a tag page name,
// one COPY (and DEL) through the command interpreter for each.
#include "tag_mover/hxmove.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "config_path.h"
#include "console.h"
#include "dos_file.h"
#include "listed_name.h"
#include "page_pieces.h"
#include "process.h"
#include "program_info.h"
#include "tag_mover/copy_check.h"
#include "tag_mover/messages.h"
#include "tag_mover/tag_rule.h"
#include "text.h"
#include "text_util.h"

namespace hx::tag_mover {
namespace {

constexpr size_t kPieceBytesMax = 499;
constexpr int kTagsMax = 500;
constexpr int kStatusCopyFailed = 2;
constexpr int kStatusNoTagPage = 1;

enum class Mode { kCopy, kMove };

// "\nfile_name  the file that holds the tags\nfull_path  where the files are copied\n/go
// given, the files are moved\n"
constexpr char kHxmoveHelpEn[] =
    "\nfile_name  the file that holds the tags\nfull_path  where the files are copied\n/go"
    "\t\t given, the files are moved\n";

void ShowHelp() {
  ConsoleWrite(kHelpTitle);
  ConsoleWrite(kHelpExample);
  ConsoleWrite(kHelpFileName);
  ConsoleWrite(kHelpFullPath);
  ConsoleWrite(kHelpGo);
}

bool AnsweredYes() {
  int key = ConsoleReadChar();
  if (key != 'Y' && key != 'y') {
    ConsoleWrite(kNotDone);
    return false;
  }
  ConsoleWrite("\n");
  return true;
}

bool Confirm(Mode mode, const std::string& tag_page, const std::string& destination) {
  if (mode == Mode::kMove) {
    ConsolePrintf(kMoveAnnounceFormat, tag_page.c_str(), destination.c_str());
    ConsoleWrite(kMoveQuestion);
  } else {
    ConsolePrintf(kCopyAnnounceFormat, tag_page.c_str(), destination.c_str());
    ConsoleWrite(kCopyNotMove);
    ConsoleWrite(kCopyHowToMove);
    ConsoleWrite(kCopyQuestion);
  }
  return AnsweredYes();
}

// The tag's name as one word for the interpreter: as it stands, or in the
// quoted form when it holds a byte that would pipe, redirect or split there
// and names a file that exists. Nothing for such a name that names no file.
std::optional<std::string> CommandWord(const std::string& name) {
  if (IsPlainCommandWord(name)) return name;
  if (DosExists(name) && !DosIsDirectory(name)) return QuoteName(name);
  return std::nullopt;
}

class TagRun {
 public:
  TagRun(Mode mode, std::string destination) : mode_(mode), destination_(std::move(destination)) {}

  /// Handles every tag of the page; returns the exit status.
  int Run(PageText* tag_page) {
    std::string piece;
    while (tag_page->pieces().Next(&piece, kPieceBytesMax)) {
      std::optional<Tag> tag = FindTag(NameFromText(tag_page->encoding(), UpToNul(piece)));
      if (!tag || AlreadyMoved(tag->name)) continue;
      const std::optional<std::string> word = CommandWord(tag->name);
      if (!word) {
        ConsolePrintf(kUnsafeNameFormat, tag->name.c_str());
        continue;
      }
      if (!Handle(*tag, *word)) {
        ConsolePrintf(kCopyErrorFormat, tag->shown.c_str());
        DeleteMovedSources();
        return kStatusCopyFailed;
      }
      if (++count_ == kTagsMax) {
        ConsoleWrite(kLimitReached);
        break;
      }
    }
    DeleteMovedSources();
    ConsolePrintf(mode_ == Mode::kMove ? kMoveSummaryFormat : kCopySummaryFormat, count_);
    return 0;
  }

 private:
  bool AlreadyMoved(const std::string& name) const {
    return std::any_of(moved_.begin(), moved_.end(),
                       [&name](const std::string& moved) { return EqualsFold(moved, name); });
  }

  // Copies one tag, named to the interpreter as `word`; in move mode its
  // source waits for the end of the run. False when the copy failed.
  bool Handle(const Tag& tag, const std::string& word) {
    if (RunCommandInterpreter("copy " + word + " " + destination_) != 0) return false;
    // A word in the quoted form names its file as the interpreter read it.
    const std::string file = UnquoteName(word).value_or(word);
    CopyCheck check = CheckCopy(file, destination_);
    if (check == CopyCheck::kMissing) return false;
    if (mode_ == Mode::kMove) {
      moved_.push_back(tag.name);
      if (check == CopyCheck::kArrived) pending_.push_back(file);
      else ConsolePrintf(kMoveErrorFormat, tag.name.c_str());
    }
    return true;
  }

  // Deletes each source of the moves whose own content is at the destination
  // now that every copy is done: a later copy may have replaced an earlier
  // one (several files onto one file, or two files of one name into a
  // folder), and that earlier source is then kept.
  void DeleteMovedSources() {
    bool into_directory = DosIsDirectory(destination_);
    for (const std::string& name : pending_) {
      for (const std::string& file : TaggedFiles(name)) {
        std::string landing = CopyLandingPath(file, destination_, into_directory);
        if (!LandingHoldsSource(file, landing)) {
          ConsolePrintf(kSourceKeptFormat, file.c_str(), landing.c_str());
        } else if (RunCommandInterpreter("del " + ListedName(file)) != 0) {
          ConsolePrintf(kMoveErrorFormat, file.c_str());
        }
      }
    }
    pending_.clear();
  }

  Mode mode_;
  std::string destination_;
  int count_ = 0;
  std::vector<std::string> moved_;
  std::vector<std::string> pending_;  // moved names whose sources still stand
};

}  // namespace

int RunHxmove(const std::vector<std::string>& words) {
  const auto show_help = [] {
    ShowHelp();
    ConsoleWrite(kHxmoveHelpEn);
  };
  if (auto answered = AnswerHelpOrVersion(words, "hxmove", show_help)) return *answered;
  ReadEncodingChoice(ConfigPathOrDefault());
  if (words.size() < 2) {
    ShowHelp();
    return 0;
  }
  const std::string& tag_page_name = words[0];
  const std::string& destination = words[1];
  Mode mode = words.size() == 3 ? Mode::kMove : Mode::kCopy;
  // A tag page that cannot be read is said at once, not after the question.
  // It is read as every page is: its encoding detected, EUC-JP and UTF-16
  // through UTF-8, every CR dropped.
  PageText tag_page;
  if (!tag_page.Open(tag_page_name)) {
    ConsolePrintf(kCannotOpenFormat, tag_page_name.c_str());
    return kStatusNoTagPage;
  }
  if (words.size() <= 3 && !Confirm(mode, tag_page_name, destination)) return 0;

  if (!IsPlainCommandWord(destination)) {
    ConsolePrintf(kUnsafeDestinationFormat, destination.c_str());
    return kStatusCopyFailed;
  }
  return TagRun(mode, destination).Run(&tag_page);
}

}  // namespace hx::tag_mover
