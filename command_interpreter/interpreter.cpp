// The command interpreter's line and batch runner.
#include "command_interpreter/interpreter.h"

#include "command_interpreter/arguments.h"
#include "command_interpreter/commands.h"
#include "command_interpreter/dos_names.h"
#include "console.h"
#include "directory_commands.h"
#include "dos_file.h"
#include "dos_messages.h"
#include "dos_path.h"
#include "process.h"
#include "sjis.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

// Runs one command line at a time, and a batch file as a series of such lines. RunLine parses a
// line and tries it as a drive change, then as an internal command, and last hands it to
// RunProgram, which looks for a batch file or a program. A batch goes through RunBatch and
// RunOneBatch back into RunLine, line by line. They share shell_, whose exit_requested ends the
// batch loops, and the next-batch fields, through which a batch named inside another replaces it
// instead of nesting.
bool IsDriveChange(const ParsedLine& parsed) {
  return IsDriveName(parsed.command) && TrimBlanks(parsed.tail).empty();
}

// One line of a batch file without its line end; false at the end.
bool ReadBatchLine(TextReader& reader, std::string* line) {
  if (!reader.ReadLine(line)) return false;
  while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
  return true;
}

}  // namespace

int Interpreter::RunLine(std::string_view raw) {
  std::string line = TrimBlanks(raw);
  // One "@" goes here; RunOneBatch has already used it to decide whether the line is shown. A line
  // of "@" alone becomes empty and succeeds.
  if (!line.empty() && line[0] == '@') line = TrimBlanks(std::string_view(line).substr(1));
  if (line.empty()) return 0;
  ConsoleOutput console;
  ParsedLine parsed = ParseLine(line);
  if (!parsed.error.empty()) {
    console.Text(parsed.error);
    return 1;
  }
  // Tested before any redirection is set up, so "A: >X" changes the drive and opens no file.
  if (IsDriveChange(parsed)) {
    const DirectoryCommandResult result = DriveChangeCommand(parsed.command[0]);
    console.Text(result.text);
    return result.status;
  }
  StandardStreamRedirect streams;
  const DosDevice input_device = DeviceOf(parsed.input_file);
  if (!parsed.input_file.empty() && input_device != DosDevice::kCon &&
      !(input_device == DosDevice::kNul ? streams.EmptyInput()
                                        : streams.Input(parsed.input_file))) {
    console.Text(kFileNotFoundMessage);
    return 1;
  }
  CommandFunction command = FindCommand(parsed.command);
  // An internal command writes to an Output object, but a program needs the standard streams
  // themselves redirected, so RunProgram takes over before the output file is opened here.
  if (!command) return RunProgram(parsed, streams, console);
  const DosDevice output_device = DeviceOf(parsed.output_file);
  if (parsed.output_file.empty() || output_device == DosDevice::kCon) {
    return command(shell_, parsed.tail, console);
  }
  if (output_device == DosDevice::kNul) {
    NullOutput nowhere;
    return command(shell_, parsed.tail, nowhere);
  }

  FileOutput file;
  if (!file.Open(parsed.output_file, parsed.append)) {
    console.Text("File creation error\n");
    return 1;
  }
  int status = command(shell_, parsed.tail, file);
  // Writes can fail as late as the final flush, so a failed Close overrides the command's own
  // status.
  if (!file.Close()) {
    console.Printf("Write error - %s\n", parsed.output_file.c_str());
    return 1;
  }
  return status;
}

int Interpreter::RunProgram(const ParsedLine& parsed, StandardStreamRedirect& streams,
                            Output& console) {
  bool is_batch = false;
  std::string name = QuotedFileWord(parsed.command).value_or(parsed.command);
  std::string host;
  // As on DOS, a bare name is looked for in the current directory before PATH.
  if (SjisFind(name, '\\') == std::string::npos && name.find_first_of(":/") == std::string::npos) {
    host = ResolveProgram(".\\" + name, &is_batch);
    if (!host.empty()) name = ".\\" + name;
  }
  // The ".\" prefix was added only on a hit, so this search still sees the name as it was given.
  if (host.empty()) host = ResolveProgram(name, &is_batch);
  std::optional<std::string> batch_path;
  if (is_batch) batch_path = HostToDosPath(host);
  if (host.empty() || (is_batch && !batch_path)) {
    console.Text(kBadCommandMessage);
    return 1;
  }
  std::vector<std::string> words = SplitWords(parsed.tail);
  // Done only once the program is found: a mistyped name leaves the output file untouched. The
  // flush sends earlier console text out before the stream changes.
  if (!parsed.output_file.empty()) {
    ConsoleFlush();
    const DosDevice device = DeviceOf(parsed.output_file);
    const bool redirected =
        device == DosDevice::kCon ||
        (device == DosDevice::kNul ? streams.DiscardOutput()
                                   : streams.Output(parsed.output_file, parsed.append));
    if (!redirected) {
      console.Text("File creation error\n");
      return 1;
    }
  }
  if (is_batch) {
    words.insert(words.begin(), parsed.command);  // %0 as typed
    if (in_batch_) {
      // As on DOS, a batch started from a batch takes its place.
      next_batch_ = {*batch_path, words};
      has_next_batch_ = true;
      return 0;
    }
    int status = RunBatch(*batch_path, words);
    // Flushed while the redirection in `streams` still holds, so the batch's last output goes
    // where it was sent.
    ConsoleFlush();
    return status;
  }
  for (std::string& word : words) word = QuotedFileWord(word).value_or(word);
  int status = RunAndWait(name, words);
  ConsoleFlush();
  if (status < 0) {
    console.Text(kBadCommandMessage);
    return 1;
  }
  return status;
}

int Interpreter::RunBatch(const std::string& dos_path, const std::vector<std::string>& args) {
  in_batch_ = true;
  int status = RunOneBatch(dos_path, args);
  // A loop, not recursion: if A.BAT has the line "B" and then "echo x", A stops at "B", B.BAT runs
  // from here and "echo x" never does.
  while (has_next_batch_ && !shell_.exit_requested) {
    has_next_batch_ = false;
    // Moved out first, because running this batch may fill next_batch_ again while its arguments
    // are still in use by reference.
    BatchStart next = std::move(next_batch_);
    status = RunOneBatch(next.dos_path, next.args);
  }
  has_next_batch_ = false;
  in_batch_ = false;
  return status;
}

int Interpreter::RunOneBatch(const std::string& dos_path, const std::vector<std::string>& args) {
  ConsoleOutput console;
  TextReader reader;
  if (!reader.Open(dos_path)) {
    console.Text("Batch file missing\n");
    return 1;
  }
  int status = 0;
  std::string line;
  while (ReadBatchLine(reader, &line)) {
    std::string text = TrimBlanks(SubstituteBatchArguments(line, args));
    if (text.empty() || text[0] == ':') continue;  // labels
    // echo_on is read anew for each line, so "echo off" is itself still shown unless it starts
    // with "@".
    if (text[0] != '@' && shell_.echo_on)
      console.Printf("\n%s%s\n", Prompt().c_str(), text.c_str());
    status = RunLine(text);
    if (shell_.exit_requested || has_next_batch_) break;
  }
  if (reader.Failed()) {
    console.Printf("Error reading %s\n", dos_path.c_str());
    return 1;
  }
  return status;
}

std::string Interpreter::Prompt() const {
  return ExpandPrompt(ShellVariable(shell_, "PROMPT"), DosCurrentPath());
}

}  // namespace hx::command_interpreter
