// Copy, index line and source handling of hxplus, in the order that keeps
// every byte: the source is touched only once the index names a whole copy.
#include "memo_store/memo_storing.h"

#include "common/console.h"
#include "common/dos_file.h"
#include "common/dos_messages.h"
#include "common/dos_text.h"
#include "common/platform.h"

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
  DosFile probe;
  if (DosExists(copy_path) || probe.Open(copy_path, DosFile::Mode::kRead)) {
    ConsolePrintf("Same file name %s exist!", copy_path.c_str());
    WaitForKey();
    return false;
  }
  DosFile source;
  if (!source.Open(file, DosFile::Mode::kRead)) {
    if (IsUnconvertibleEntryWord(file)) ConsoleWrite(kNameNotCp932Message);
    else ConsolePrintf("-----Original file %s is not found.", file.c_str());
    WaitForKey();
    return false;
  }
  DosFile copy;
  if (!copy.Create(copy_path)) {
    ConsolePrintf("-----Can't create file %s.", copy_path.c_str());
    return false;
  }
  const CopyResult copied = CopyFileBytes(source, copy);
  if (copied == CopyResult::kReadFailed) {
    ConsolePrintf("Error while reading %s", file.c_str());
    WaitForKey();
    return false;
  }
  if (copied == CopyResult::kWriteFailed) {
    ConsolePrintf("Error while writing %s", copy_path.c_str());
    WaitForKey();
    return false;
  }
  source.Close();
  if (!copy.Close()) {
    ConsolePrintf("Error while writing %s", copy_path.c_str());
    WaitForKey();
    return false;
  }
  return true;
}

bool AppendIndexLine(const std::string& index_path, const std::string& line) {
  DosFile index;
  if (!index.Open(index_path, DosFile::Mode::kReadWrite)) {
    ConsolePrintf("Can't find index file %s.", index_path.c_str());
    WaitForKey();
    return false;
  }
  if (index.Seek(-1, DosFile::Whence::kEnd) == -1) {
    ConsoleWrite("Index file seek Error");
    WaitForKey();
    return false;
  }
  char last = 0;
  if (index.Read(&last, 1) != 1) {
    index.Close();
    ConsoleWrite("File EOF Error");
    WaitForKey();
    return false;
  }
  // The line takes the place of a final end-of-file mark.
  long where = last == kDosEof ? index.Seek(-1, DosFile::Whence::kEnd)
                               : index.Seek(0, DosFile::Whence::kEnd);
  if (where == -1) {
    ConsoleWrite("Index file seek Error");
    WaitForKey();
    return false;
  }
  TextWriter writer;
  writer.Attach(std::move(index));
  bool written = writer.Write(line);
  if (!writer.Close() || !written) {
    ConsoleWrite("Failed to copy indes file.");
    WaitForKey();
    return false;
  }
  return true;
}

void DealWithSource(const std::string& file, SourceChoice choice) {
  if (choice == SourceChoice::kDelete) {
    if (!DosDelete(file)) {
      ConsolePrintf("Can't delete %s.", file.c_str());
      WaitForKey();
    }
  } else if (choice == SourceChoice::kEmpty) {
    TextWriter writer;
    bool emptied = writer.Create(file) && writer.Write(".\n");
    if (!writer.Close() || !emptied) {
      ConsoleWrite("Empty Error");
      WaitForKey();
    }
  }
}

}  // namespace hx::memo_store
