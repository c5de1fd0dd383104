// A missing memo box or index, offered to be created before the questions.
#include "memo_store/memo_box.h"

#include "console.h"
#include "dos_file.h"
#include "memo_store/memo_storing.h"
#include "text.h"
#include "text_util.h"

namespace hx::memo_store {
namespace {

constexpr const char* kCreateBoxFormat =
    "\nThe memo box %s does not exist. Create it with its index %s?  Yes or No:";
constexpr const char* kCreateIndexFormat =
    "\nThe memo index %s does not exist. Create it?  Yes or No:";
// Must not be empty: PrepareMemoBox refuses an existing index of zero bytes, so the next run would
// stop on it.
constexpr const char* kNewIndex = ".Memo\n";

// Takes a single key without waiting for Enter; whatever is not "Y" or "y" counts as no.
bool AnswerIsYes() {
  ConsoleFlush();
  int key = ConsoleReadChar();
  if (key == 0) ConsoleReadChar();  // an extended key's scan code
  ConsoleWrite("\n");
  return key == 'Y' || key == 'y';
}

// Creates the folder and every missing folder above it.
bool MakeFolders(const std::string& folder) {
  // Starting at 1 steps over a leading backslash. "C:\memo\2024" is cut to "C:", then "C:\memo",
  // then the whole path, so each parent is there before its child.
  for (size_t at = folder.find('\\', 1);; at = folder.find('\\', at + 1)) {
    const std::string part = folder.substr(0, at);
    // "C:" alone, or a folder already there, needs nothing.
    if (!part.empty() && part.back() != ':' && !DosIsDirectory(part) && !DosMakeDirectory(part))
      return false;
    // Tested after the creation, because the round without a further backslash handles the full
    // path.
    if (at == std::string::npos) return true;
  }
}

bool CreateIndex(const std::string& index_path) {
  TextWriter index;
  const bool written = index.Create(index_path) && index.Write(kNewIndex);
  // Close stands first so that it runs even after a failed write; its own failure also counts.
  return index.Close() && written;
}

MemoBoxState Fail(const std::string& message) {
  ConsoleWrite(message);
  WaitForKey();
  return MemoBoxState::kUnusable;
}

}  // namespace

MemoBoxState PrepareMemoBox(const MemoPlace& place) {
  // An empty box, as derived from "\memo.hpt", means the root, which needs no creating.
  const bool box_missing = !place.box.empty() && !DosIsDirectory(place.box);
  if (box_missing || !DosExists(place.index_path)) {
    if (box_missing) ConsolePrintf(kCreateBoxFormat, place.box.c_str(), place.index_path.c_str());
    else ConsolePrintf(kCreateIndexFormat, place.index_path.c_str());
    if (!AnswerIsYes()) return MemoBoxState::kDeclined;
    // The folder comes first since the index lies inside it. Folders already made stay when a
    // later step fails.
    if (box_missing && !MakeFolders(place.box)) {
      return Fail(FormatText("-----Can't create the memo box %s.", place.box.c_str()));
    }
    if (!CreateIndex(place.index_path)) {
      return Fail(FormatText("-----Can't create file %s.", place.index_path.c_str()));
    }
    return MemoBoxState::kReady;
  }
  DosFile index;
  if (!index.Open(place.index_path, DosFile::Mode::kReadWrite)) {
    return Fail(FormatText("Can't find index file %s.", place.index_path.c_str()));
  }
  // An index that exists but is empty ends here; it is not offered for creation.
  if (index.Size() <= 0) return Fail("Index file seek Error");
  return MemoBoxState::kReady;
}

}  // namespace hx::memo_store
