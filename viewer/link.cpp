// The link-opening operation and the push-out reorder.
#include "viewer/link.h"

#include "console.h"
#include "dos_file.h"
#include "file_rewrite.h"
#include "file_text.h"
#include "viewer/command_runner.h"
#include "viewer/history.h"
#include "viewer/web_link.h"

namespace hx::viewer {
namespace {

constexpr const char* kWorkPage = "_hxnav_.tmp";
constexpr const char* kBackupPage = "_hxnav_.bak";

std::string InDirectory(char drive, const std::string& directory, const std::string& name) {
  return std::string(1, drive) + ":" + directory + "\\" + name;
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

}  // namespace

std::string LinkCommandLine(const ButtonTarget& target, const ViewerConfig& config, char drive,
                            const std::string& directory) {
  return ResolveLink(target, config.bindings, config.viewer_program, drive, directory).command_line;
}

namespace {

// Why the page cannot be rewritten now, said before anything is touched.
void ReportNotStarted(FileRewrite::Start start, const std::string& page) {
  switch (start) {
    case FileRewrite::Start::kReady: return;
    case FileRewrite::Start::kFolderBusy:
      ConsoleWrite("Another program is rewriting a file in this folder: not reordered.");
      break;
    case FileRewrite::Start::kWorkFileLeft:
      ConsoleWrite("_hxnav_.tmp is left from another run: not reordered.");
      break;
    case FileRewrite::Start::kOwnerNotKept:
      ConsoleWriteWrapped(page + " would lose its owner or group: not reordered.");
      break;
    case FileRewrite::Start::kNoWorkFile: ConsoleWrite("Error opening temporaly file"); break;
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
    case FileRewrite::Finish::kDone: return;
    case FileRewrite::Finish::kWriteFailed:
      // A work file that did not get every line never replaces the page.
      ConsoleWrite("Error writing temporaly file");
      break;
    case FileRewrite::Finish::kSourceKeepsName: ConsoleWrite("Oshidashi file rename error."); break;
    case FileRewrite::Finish::kWorkKeepsName:
      ConsoleWriteWrapped("Error occured. So, please rename _hxnav_.tmp as " + page);
      break;
  }
  ConsoleReadKey();
}

void OpenLink(ViewerState& state, int line_index) {
  if (!state.page_loaded || line_index < 0 || line_index >= state.line_count()) return;
  ButtonTarget target;
  if (ExtractButton(state.LineText(line_index), state.config.open_button, state.config.close_button,
                    &target, state.page_encoding) == 0) {
    return;
  }
  if (IsWebAddress(target.text) && !state.config.url_command.empty()) {
    ClearForward(state.config);
    if (state.first_line_mode == FirstLineMode::kPushOut) PushOutReorder(state, line_index);
    OpenWebAddress(state, target.text);
    return;
  }
  std::string command =
      LinkCommandLine(target, state.config, state.current_drive, state.current_directory);
  if (command.empty()) return;
  // Opening another page ends the way forward.
  ClearForward(state.config);
  if (state.first_line_mode == FirstLineMode::kPushOut) PushOutReorder(state, line_index);
  RunCommandLine(state, command);
}

}  // namespace hx::viewer
