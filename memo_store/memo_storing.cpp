// Copy, index line and source handling of hxplus, in the order that keeps
// every byte: the source is touched only once the index names a whole copy.
#include "memo_store/memo_storing.h"

#include <algorithm>

#include "console.h"
#include "dos_file.h"
#include "dos_messages.h"
#include "dos_text.h"
#include "interrupt.h"
#include "memo_store/memo_preview.h"
#include "text.h"
#include "text_util.h"

namespace hx::memo_store {

void WaitForKey() {
  ConsoleFlush();
  ConsoleReadChar();
}

bool CopyToMemoBox(const std::string& file, const std::string& copy_path) {
  if (DosSameFile(file, copy_path)) {
    ConsoleWrite(kCopiedOntoItselfMessage);
    WaitForKey();
    return false;
  }
  auto report_taken = [&copy_path] {
    ConsolePrintf("Same file name %s exist!", copy_path.c_str());
    WaitForKey();
    return false;
  };
  DosFile probe;
  if (DosExists(copy_path) || probe.Open(copy_path, DosFile::Mode::kRead)) return report_taken();
  DosFile source;
  if (!source.Open(file, DosFile::Mode::kRead)) {
    ConsoleWrite(UnreadableMessage("-----Original file", file));
    WaitForKey();
    return false;
  }
  // The name is taken only if it is still free: a store started in the same
  // second must never write into this one's copy.
  DosFile copy;
  bool taken = false;
  if (!copy.CreateNew(copy_path, &taken)) {
    if (taken) return report_taken();
    ConsolePrintf("-----Can't create file %s.", copy_path.c_str());
    return false;
  }
  // The copy is as private as the source.
  if (!copy.TakeModeOf(source)) {
    (void)copy.Close();  // deleted at once
    DosDelete(copy_path);
    ConsolePrintf("-----Can't create file %s.", copy_path.c_str());
    return false;
  }
  // A copy that is not whole is no memo: it is removed, never left unindexed.
  auto give_up = [&](const char* format, const std::string& name) {
    (void)copy.Close();  // removed at once
    DosDelete(copy_path);
    if (format == nullptr) return false;
    ConsolePrintf(format, name.c_str());
    WaitForKey();
    return false;
  };
  const CopyResult copied = CopyFileBytes(source, copy);
  if (Interrupted()) return give_up(nullptr, "");
  if (copied == CopyResult::kReadFailed) return give_up("Error while reading %s", file);
  if (copied == CopyResult::kWriteFailed) return give_up("Error while writing %s", copy_path);
  (void)source.Close();  // only read
  if (!copy.Close()) return give_up("Error while writing %s", copy_path);
  return true;
}

std::string LineForIndex(std::string_view index_head, const IndexEntry& entry) {
  const Keyword& keyword = entry.keyword;
  TextEncoding encoding = EncodingOfText(index_head);
  // An index of nothing but ASCII reads the same in either encoding: it
  // becomes UTF-8 rather than hold an escape.
  const bool keyword_fits = keyword.is_word ? !HoldsCharacterEscape(keyword.text)
                                            : FitsShiftJis(keyword.encoding, keyword.text);
  if (IsAsciiText(index_head) && (!keyword_fits || HoldsCharacterEscape(entry.button)))
    encoding = TextEncoding::kUtf8;
  const std::string shown = keyword.is_word
                                ? NameForPage(keyword.text, encoding)
                                : ConvertForPage(keyword.encoding, keyword.text, encoding);
  return IndexLine(entry.style, NameForPage(entry.button, encoding), shown, entry.date);
}

bool AppendIndexLine(const std::string& index_path, const IndexEntry& entry) {
  auto fail = [](const char* message) {
    ConsoleWrite(message);
    WaitForKey();
    return false;
  };
  // Locked, so that two stores at once append one whole line each.
  DosFile index;
  if (!index.OpenLockedAppend(index_path, false)) {
    ConsolePrintf("Can't find index file %s.", index_path.c_str());
    WaitForKey();
    return false;
  }
  const long length = index.Size();
  if (length <= 0) return fail("Index file seek Error");
  char last = 0;
  if (index.ReadAt(length - 1, &last, 1) != 1) return fail("File EOF Error");
  // The line takes the place of a final end-of-file mark.
  const bool over_eof = last == kDosEof;
  std::string head(std::min<size_t>(static_cast<size_t>(length), kDetectionBytes), '\0');
  if (index.ReadAt(0, head.data(), head.size()) != static_cast<long>(head.size()))
    return fail("File EOF Error");
  const std::string written = LineForIndex(head, entry);
  if (over_eof && !index.TruncateTo(length - 1)) return fail("Index file seek Error");
  // A line cut short (a full disk) is taken back off, and the mark put back,
  // so that the index holds no broken button.
  if (!index.AppendWhole(DosTextEncode(written))) {
    // Best effort on a file already failing: the failure is reported.
    if (over_eof) (void)index.Write(&last, 1);
    (void)index.Close();
    return fail("Failed to copy indes file.");
  }
  if (!index.Close()) return fail("Failed to copy indes file.");
  return true;
}

bool DealWithSource(const std::string& file, SourceChoice choice) {
  if (choice == SourceChoice::kDelete) {
    if (!DosDelete(file)) {
      ConsolePrintf("Can't delete %s.", file.c_str());
      WaitForKey();
      return false;
    }
  } else if (choice == SourceChoice::kEmpty) {
    TextWriter writer;
    bool emptied = writer.Create(file) && writer.Write(".\n");
    if (!writer.Close() || !emptied) {
      ConsoleWrite("Empty Error");
      WaitForKey();
      return false;
    }
  }
  return true;
}

}  // namespace hx::memo_store
