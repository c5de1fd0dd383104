// The link-opening operation and the push-out reorder.
#include "viewer/link.h"

#include <optional>

#include "common/console.h"
#include "common/dos_file.h"
#include "common/file_text.h"
#include "common/file_rewrite.h"
#include "common/listed_name.h"
#include "common/sjis.h"
#include "common/text_util.h"
#include "viewer/command_runner.h"
#include "viewer/web_link.h"

namespace hx::viewer {
namespace {

constexpr const char* kProgramExtensions[] = {".exe", ".com", ".bat"};
constexpr const char* kDirectoryPage = "start.hpt";
constexpr const char* kWorkPage = "_hxnav_.tmp";
constexpr const char* kBackupPage = "_hxnav_.bak";

std::string InDirectory(char drive, const std::string& directory, const std::string& name) {
  return std::string(1, drive) + ":" + directory + "\\" + name;
}

// A relative target made absolute. A current directory that would split the
// path or act on the line (a folder "MY DOC") puts the target's first word,
// the file or program it names, in the quoted form, so that it stays one
// name; the words after it stay as they are.
std::string AbsoluteTarget(char drive, const std::string& directory, const std::string& target) {
  if (!NeedsQuotedName(directory)) return InDirectory(drive, directory, target);
  const size_t blank = target.find(' ');
  const std::string rest = blank == std::string::npos ? std::string() : target.substr(blank);
  return QuoteName(InDirectory(drive, directory, target.substr(0, blank))) + rest;
}

// The bytes of one loaded line. The text runs up to the next line's start, so
// a NUL byte inside a line is kept; the NUL that stood for the line end (and
// one that replaced its CR) is not part of it.
std::string LineBytes(const ViewerState& state, int index) {
  const std::string& buffer = state.page_buffer;
  size_t start = state.lines[index].offset;
  size_t end;
  if (index + 1 < state.line_count()) {
    end = state.lines[index + 1].offset - 1;
  } else {
    end = buffer.size();
    while (end > start && buffer[end - 1] == '\0') --end;
  }
  if (end > start && buffer[end - 1] == '\0') --end;
  return buffer.substr(start, end - start);
}

// `target` as a program when `extension` is a program extension, else given
// to the first binding of the extension, else to the viewer program.
std::string CommandForExtension(const std::string& target, std::string_view extension,
                                const ViewerConfig& config) {
  for (const char* program : kProgramExtensions) {
    if (StartsWithFold(extension, program)) return target;
  }
  int tried = 0;
  for (const ExtensionBinding& binding : config.bindings) {
    if (binding.extension.empty() || tried++ == kBindingsMax) break;
    if (StartsWithFold(extension, binding.extension)) return binding.command + " " + target;
  }
  return config.viewer_program + " " + target;
}

// A start line ("-\\" and digits), the only word a quoted name may carry.
bool IsStartLineWord(std::string_view word) {
  if (word.size() < 3 || word[0] != '-' || word[1] != '\\') return false;
  return word.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

// The command line for a target that begins with a name in the quoted form:
// that one file, made absolute, given to its program extension, its binding
// or the viewer, never read as a command line. The absolute path is quoted
// again only where it needs it (a blank, "*" or "?" that a bound command
// would split or expand). Nothing when the target is
// not in that form; empty (open nothing) when words other than start lines
// follow the name.
std::optional<std::string> QuotedNameCommandLine(const std::string& text,
                                                 const ViewerConfig& config, char drive,
                                                 const std::string& directory) {
  size_t blank = text.find(' ');
  std::optional<std::string> name = UnquoteName(std::string_view(text).substr(0, blank));
  if (!name) return std::nullopt;
  std::string rest = blank == std::string::npos ? std::string() : text.substr(blank);
  for (size_t at = 0; at < rest.size();) {
    size_t end = rest.find(' ', at);
    if (end == std::string::npos) end = rest.size();
    if (end > at && !IsStartLineWord(std::string_view(rest).substr(at, end - at))) return "";
    at = end + 1;
  }
  std::string path = *name;
  if (path.size() >= 2 && path[1] == ':') {
    // already absolute
  } else if (!path.empty() && path[0] == '\\') {
    path = std::string(1, drive) + ":" + path;
  } else {
    path = InDirectory(drive, directory, path);
  }
  size_t dot = path.find('.');
  std::string_view extension =
      dot == std::string::npos ? std::string_view() : std::string_view(path).substr(dot);
  return CommandForExtension(ListedName(path) + rest, extension, config);
}

}  // namespace

std::string LinkCommandLine(const ButtonTarget& target, const ViewerConfig& config, char drive,
                            const std::string& directory) {
  if (std::optional<std::string> quoted =
          QuotedNameCommandLine(target.text, config, drive, directory)) {
    return *quoted;
  }
  std::string text = target.text;
  if (target.relative) {
    bool has_backslash = SjisFind(text, '\\') != std::string::npos;
    text = AbsoluteTarget(drive, directory, has_backslash ? text : text + "\\" + kDirectoryPage);
  }
  size_t decider = text.find_first_of(" .");
  if (decider == std::string::npos || text[decider] == ' ') return text;

  return CommandForExtension(text, std::string_view(text).substr(decider), config);
}

namespace {

// Why the page cannot be rewritten now, said before anything is touched.
void ReportNotStarted(FileRewrite::Start start, const std::string& page) {
  switch (start) {
    case FileRewrite::Start::kReady:
      return;
    case FileRewrite::Start::kFolderBusy:
      ConsoleWrite("Another program is rewriting a file in this folder: not reordered.");
      break;
    case FileRewrite::Start::kWorkFileLeft:
      ConsoleWrite("_hxnav_.tmp is left from another run: not reordered.");
      break;
    case FileRewrite::Start::kOwnerNotKept:
      ConsoleWriteWrapped(page + " would lose its owner or group: not reordered.");
      break;
    case FileRewrite::Start::kNoWorkFile:
      ConsoleWrite("Error opening temporaly file");
      break;
  }
  ConsoleReadKey();
}

}  // namespace

void PushOutReorder(const ViewerState& state, int line_index) {
  // A page the user may not write is not rewritten behind its back.
  const int attributes = DosGetAttributes(state.page_path);
  if (attributes >= 0 && (attributes & kAttrReadOnly) != 0) {
    ConsoleWriteWrapped(state.page_path + " is read only: not reordered.");
    ConsoleReadKey();
    return;
  }
  // A UTF-16 page is read, never written.
  if (state.page_file_encoding == FileEncoding::kUtf16Le ||
      state.page_file_encoding == FileEncoding::kUtf16Be) {
    ConsolePrintf("%s is UTF-16: not reordered.", state.page_path.c_str());
    ConsoleReadKey();
    return;
  }
  const std::string work = InDirectory(state.current_drive, state.current_directory, kWorkPage);
  const std::string backup = InDirectory(state.current_drive, state.current_directory, kBackupPage);
  // The reordered page takes the name as the directory spells it, and the
  // page's owner and permissions.
  const std::string page = DosStoredPath(state.page_path);
  FileRewrite rewrite;
  const FileRewrite::Start start = rewrite.Begin(page, work, backup);
  if (start != FileRewrite::Start::kReady) {
    ReportNotStarted(start, page);
    return;
  }
  TextWriter& writer = rewrite.writer();
  if (state.page_has_bom) writer.WriteRaw(kUtf8Bom);
  // An EUC-JP page is held in UTF-8 and written back in EUC-JP.
  auto write_line = [&](int i) {
    const std::string line = LineBytes(state, i) + state.page_line_end;
    writer.WriteRaw(state.page_file_encoding == FileEncoding::kEucJp ? Utf8ToEucJp(line) : line);
  };
  for (int i = 0; i < state.line_count(); ++i) {
    if (i != line_index) write_line(i);
  }
  write_line(line_index);
  switch (rewrite.Swap()) {
    case FileRewrite::Finish::kDone:
      return;
    case FileRewrite::Finish::kWriteFailed:
      // A work file that did not get every line never replaces the page.
      ConsoleWrite("Error writing temporaly file");
      break;
    case FileRewrite::Finish::kSourceKeepsName:
      ConsoleWrite("Oshidashi file rename error.");
      break;
    case FileRewrite::Finish::kWorkKeepsName:
      ConsoleWriteWrapped("Error occured. So, please rename _hxnav_.tmp as " + page);
      break;
  }
  ConsoleReadKey();
}

void OpenLink(ViewerState& state, int line_index) {
  if (!state.page_loaded || line_index < 0 || line_index >= state.line_count()) return;
  ButtonTarget target;
  if (ExtractButton(state.LineText(line_index), state.config.open_button,
                    state.config.close_button, &target, state.page_encoding) == 0) {
    return;
  }
  if (IsWebAddress(target.text) && !state.config.url_command.empty()) {
    if (state.first_line_mode == FirstLineMode::kPushOut) PushOutReorder(state, line_index);
    OpenWebAddress(state, target.text);
    return;
  }
  std::string command =
      LinkCommandLine(target, state.config, state.current_drive, state.current_directory);
  if (command.empty()) return;
  if (state.first_line_mode == FirstLineMode::kPushOut) PushOutReorder(state, line_index);
  RunCommandLine(state, command);
}

}  // namespace hx::viewer
