// copy, del, ren, type, md, rd and cd.
#include <functional>
#include <vector>

#include "command_interpreter/arguments.h"
#include "command_interpreter/commands.h"
#include "command_interpreter/dos_names.h"
#include "console.h"
#include "directory_commands.h"
#include "dos_file.h"
#include "dos_messages.h"
#include "dos_path.h"
#include "dos_text.h"
#include "interrupt.h"
#include "text.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

// A FIFO or a device named where a file is read: refused, never waited on.
constexpr const char* kNotRegularFileFormat = "Not a regular file - %s\n";

// Why `from` cannot be opened for reading.
void ReportUnreadable(const std::string& from, Output& out) {
  switch (WhyNotReadable(from)) {
    case ReadRefusal::kMissing: out.Printf(kFileNotFoundFormat, from.c_str()); return;
    case ReadRefusal::kNotRegularFile: out.Printf(kNotRegularFileFormat, from.c_str()); return;
    case ReadRefusal::kCannotRead: out.Printf("File cannot be read - %s\n", from.c_str()); return;
  }
}

// One file under both names: the same path, or the same host file reached
// through a link or another drive.
bool SamePath(const std::string& a, const std::string& b) {
  return EqualsFold(DosAbsolutePath(a), DosAbsolutePath(b)) || DosSameFile(a, b);
}

// A destination that stands for a directory: nothing, "X:", a trailing
// backslash or an existing directory.
bool IsDirectoryTarget(const std::string& dest) {
  return dest.empty() || IsDriveName(dest) || dest.back() == '\\' || DosIsDirectory(dest);
}

// Appends the bytes of `from` to the open `to`; reports what failed.
bool AppendFileBytes(const std::string& from, DosFile& to, const std::string& to_name,
                     Output& out) {
  DosFile source;
  if (!source.Open(from, DosFile::Mode::kRead)) {
    ReportUnreadable(from, out);
    return false;
  }
  switch (CopyFileBytes(source, to)) {
    case CopyResult::kDone: return true;
    case CopyResult::kReadFailed:
      if (!Interrupted()) out.Printf("Read error - %s\n", from.c_str());
      return false;
    case CopyResult::kWriteFailed: out.Printf("Write error - %s\n", to_name.c_str()); return false;
  }
  return false;
}

// Copies one file; a destination that could not be written whole is removed.
bool CopyOneFile(const std::string& from, const std::string& to, Output& out) {
  if (SamePath(from, to)) {
    out.Text(kCopiedOntoItselfMessage);
    return false;
  }
  DosFile probe;
  if (!probe.Open(from, DosFile::Mode::kRead)) {
    ReportUnreadable(from, out);
    return false;
  }
  // The copy is as private as its source.
  DosFile dest;
  if (!dest.Create(to) || !dest.TakeModeOf(probe)) {
    out.Printf("File creation error - %s\n", to.c_str());
    if (dest.IsOpen()) {
      (void)dest.Close();  // deleted at once
      DosDelete(to);
    }
    return false;
  }
  (void)probe.Close();  // only read
  bool ok = AppendFileBytes(from, dest, to, out);
  if (!dest.Close() && ok) {
    out.Printf("Write error - %s\n", to.c_str());
    ok = false;
  }
  if (!ok) DosDelete(to);
  return ok;
}

// Several sources into one file, as DOS copy does for "*.txt all.txt".
bool ConcatenateFiles(const std::string& source_dir, const std::vector<std::string>& names,
                      const std::string& to, Output& out) {
  // Creating the destination would empty that source before it is read.
  for (const std::string& name : names) {
    if (SamePath(JoinDosPath(source_dir, name), to)) {
      out.Printf("Destination is one of the sources, nothing copied - %s\n", name.c_str());
      return false;
    }
  }
  DosFile dest;
  if (!dest.Create(to)) {
    out.Printf("File creation error - %s\n", to.c_str());
    return false;
  }
  bool ok = true;
  for (const std::string& name : names) {
    std::string from = JoinDosPath(source_dir, name);
    out.Printf("%s\n", name.c_str());
    if (!AppendFileBytes(from, dest, to, out)) ok = false;
    if (Interrupted()) break;
  }
  if (!dest.Close()) {
    out.Printf("Write error - %s\n", to.c_str());
    ok = false;
  }
  // A joined file that Ctrl+C cut short is removed.
  if (Interrupted()) DosDelete(to);
  return ok && !Interrupted();
}

// Sends the text of `from` (up to its first Ctrl+Z) to `sink`, as type shows
// it; reports what failed on `out`.
bool SendFileText(const std::string& from, Output& sink, Output& out) {
  DosFile file;
  if (!file.Open(from, DosFile::Mode::kRead)) {
    ReportUnreadable(from, out);
    return false;
  }
  // The encoding is decided on the first block, as every program decides it
  // (a block is as long as the head that decides).
  bool first = true;
  FileEncoding encoding = FileEncoding::kShiftJis;
  const bool read = ForEachBlock(file, [&](std::string_view bytes) {
    if (first) {
      first = false;
      encoding = FileEncodingOfText(bytes);
      sink.SetFileEncoding(encoding);
    }
    // A UTF-16 unit may hold the byte of Ctrl+Z.
    const bool utf16 = encoding == FileEncoding::kUtf16Le || encoding == FileEncoding::kUtf16Be;
    const size_t eof = utf16 ? std::string_view::npos : bytes.find(kDosEof);
    sink.Raw(bytes.substr(0, eof));
    return eof == std::string_view::npos;  // text ends at Ctrl+Z
  });
  if (!read && !Interrupted()) out.Printf("Read error - %s\n", from.c_str());
  return read;
}

// Copies onto a device: CON shows the files' text, NUL takes it and keeps nothing.
bool CopyToDevice(DosDevice device, const std::string& source_dir,
                  const std::vector<std::string>& names, bool list_names, int* copied,
                  Output& out) {
  ConsoleOutput console;
  NullOutput nowhere;
  Output& sink = device == DosDevice::kCon ? static_cast<Output&>(console) : nowhere;
  bool ok = true;
  for (const std::string& name : names) {
    if (list_names) out.Printf("%s\n", name.c_str());
    if (SendFileText(JoinDosPath(source_dir, name), sink, out)) ++*copied;
    else ok = false;
  }
  return ok;
}

// Calls `act` with the directory and the name of each file `pattern`
// matches, going on after a failure; 1 when `act` failed on any, or when
// nothing matches (then `none` is shown), else 0.
int ForEachMatchingFile(const std::string& pattern, bool literal, const char* none, Output& out,
                        const std::function<bool(const std::string&, const std::string&)>& act) {
  std::vector<std::string> names = MatchingFiles(pattern, literal);
  if (names.empty()) {
    out.Text(none);
    return 1;
  }
  const std::string dir = DirectoryPart(pattern);
  int status = 0;
  for (const std::string& name : names) {
    if (!act(dir, name)) status = 1;
  }
  return status;
}

// Word `i` of `args`, or all files in it when it names a directory.
std::string AllFilesIn(const Arguments& args, size_t i) {
  const std::string& path = args.words[i];
  return !args.IsPattern(i) && DosIsDirectory(path) ? JoinDosPath(path, "*.*") : path;
}

}  // namespace

int CommandCopy(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  if (!WordCountFits(args, 1, 2, out)) return 1;
  if (!args.IsLiteral(0) && args.words[0].find('+') != std::string::npos) {
    out.Text("Joining files with + is not supported\n");
    return 1;
  }
  std::string source = AllFilesIn(args, 0);
  std::string dest = args.words.size() > 1 ? args.words[1] : "";
  const bool dest_pattern = args.words.size() > 1 && args.IsPattern(1);
  std::string source_dir = DirectoryPart(source);
  std::vector<std::string> names = MatchingFiles(source, !args.IsPattern(0));
  if (names.empty()) {
    out.Printf(kFileNotFoundFormat, args.words[0].c_str());
    out.Printf("%9d file(s) copied\n", 0);
    return 1;
  }

  bool list_names = args.IsPattern(0);
  int copied = 0;
  bool failed = false;
  // Ctrl+C stops the copying; the file being written is removed.
  InterruptCatcher catcher;
  if (const DosDevice device = DeviceOf(dest); device != DosDevice::kNone) {
    failed = !CopyToDevice(device, source_dir, names, list_names, &copied, out);
  } else if (!IsDirectoryTarget(dest) && !dest_pattern && names.size() > 1) {
    if (ConcatenateFiles(source_dir, names, dest, out)) copied = 1;
    else failed = true;
  } else {
    for (const std::string& name : names) {
      if (Interrupted()) break;
      std::string to;
      if (IsDirectoryTarget(dest)) {
        to = JoinDosPath(dest, name);
      } else if (dest_pattern) {
        to = JoinDosPath(DirectoryPart(dest), ApplyWildcardName(FilePart(dest), name));
      } else {
        to = dest;
      }
      if (list_names) out.Printf("%s\n", name.c_str());
      if (CopyOneFile(JoinDosPath(source_dir, name), to, out)) ++copied;
      else failed = true;
    }
  }
  if (Interrupted()) {
    out.Text("^C\n");
    return kInterruptedStatus;
  }
  out.Printf("%9d file(s) copied\n", copied);
  return failed || copied == 0 ? 1 : 0;
}

int CommandDel(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  if (!WordCountFits(args, 1, 1, out)) return 1;
  std::string pattern = AllFilesIn(args, 0);
  std::string file = FilePart(pattern);
  if (args.IsPattern(0) && (file == "*.*" || file == "*")) {
    out.Text("All files in directory will be deleted!\nAre you sure (Y/N)?");
    ConsoleFlush();
    std::string answer;
    if (!ConsoleReadLine(&answer, 64) || (answer.empty() || FoldUpper(answer[0]) != 'Y')) {
      out.Text("\n");
      return 1;
    }
  }
  return ForEachMatchingFile(pattern, !args.IsPattern(0), kFileNotFoundMessage, out,
                             [&](const std::string& dir, const std::string& name) {
                               if (DosDelete(JoinDosPath(dir, name))) return true;
                               out.Printf("Access denied - %s\n", name.c_str());
                               return false;
                             });
}

int CommandRen(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  if (!WordCountFits(args, 2, 2, out)) return 1;
  const std::string& source = args.words[0];
  const std::string& new_name = args.words[1];
  if (FilePart(new_name) != new_name) {
    out.Text("Invalid parameter\n");
    return 1;
  }
  constexpr const char* kRenameFailed = "Duplicate file name or file not found\n";
  return ForEachMatchingFile(source, !args.IsPattern(0), kRenameFailed, out,
                             [&](const std::string& dir, const std::string& name) {
                               std::string to =
                                   args.IsPattern(1) ? ApplyWildcardName(new_name, name) : new_name;
                               if (DosRename(JoinDosPath(dir, name), JoinDosPath(dir, to))) {
                                 return true;
                               }
                               out.Text(kRenameFailed);
                               return false;
                             });
}

int CommandType(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  if (!WordCountFits(args, 1, 1, out)) return 1;
  const std::string& path = args.words[0];
  if (args.IsPattern(0)) {
    out.Text("Invalid filename or file not found\n");
    return 1;
  }
  if (DosIsDirectory(path)) {
    out.Text("Access denied\n");
    return 1;
  }
  if (DeviceOf(path) == DosDevice::kNul) return 0;  // NUL holds nothing
  return SendFileText(path, out, out) ? 0 : 1;
}

int CommandMd(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  if (!WordCountFits(args, 1, kAnyWordCount, out)) return 1;
  if (!DosMakeDirectory(args.words[0])) {
    out.Text("Unable to create directory\n");
    return 1;
  }
  return 0;
}

int CommandRd(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  if (!WordCountFits(args, 1, kAnyWordCount, out)) return 1;
  if (!DosIsDirectory(args.words[0]) || !DosRemoveDirectory(args.words[0])) {
    out.Text("Invalid path, not directory,\nor directory not empty\n");
    return 1;
  }
  return 0;
}

int CommandCd(Shell&, std::string_view tail, Output& out) {
  const DirectoryCommandResult result = CdCommand(tail);
  out.Text(result.text);
  return result.status;
}

}  // namespace hx::command_interpreter
