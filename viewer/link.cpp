// The link-opening operation and the push-out reorder.
#include "viewer/link.h"

#include "common/console.h"
#include "common/dos_file.h"
#include "common/sjis.h"
#include "common/text_util.h"
#include "viewer/command_runner.h"

namespace hx::viewer {
namespace {

constexpr const char* kProgramExtensions[] = {".exe", ".com", ".bat"};
constexpr const char* kDirectoryPage = "start.hpt";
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
  std::string text = target.text;
  if (target.relative) {
    bool has_backslash = SjisFind(text, '\\') != std::string::npos;
    text = InDirectory(drive, directory, has_backslash ? text : text + "\\" + kDirectoryPage);
  }
  size_t decider = text.find_first_of(" .");
  if (decider == std::string::npos || text[decider] == ' ') return text;

  std::string_view extension = std::string_view(text).substr(decider);
  for (const char* program : kProgramExtensions) {
    if (StartsWithFold(extension, program)) return text;
  }
  int tried = 0;
  for (const ExtensionBinding& binding : config.bindings) {
    if (binding.extension.empty() || tried++ == kBindingsMax) break;
    if (StartsWithFold(extension, binding.extension)) return binding.command + " " + text;
  }
  return config.viewer_program + " " + text;
}

void PushOutReorder(const ViewerState& state, int line_index) {
  const std::string work = InDirectory(state.current_drive, state.current_directory, kWorkPage);
  const std::string backup = InDirectory(state.current_drive, state.current_directory, kBackupPage);
  TextWriter writer;
  if (!writer.Create(work)) {
    ConsoleWrite("Error opening temporaly file");
    ConsoleReadKey();
    return;
  }
  for (int i = 0; i < state.line_count(); ++i) {
    if (i != line_index) writer.Write(LineBytes(state, i) + "\n");
  }
  writer.Write(LineBytes(state, line_index) + "\n");
  if (!writer.Close()) {
    // A work file that did not get every line must not replace the page.
    DosDelete(work);
    ConsoleWrite("Error writing temporaly file");
    ConsoleReadKey();
    return;
  }
  DosDelete(backup);
  if (!DosRename(state.page_path, backup)) {
    ConsoleWrite("Oshidashi file rename error.");
    ConsoleReadKey();
    return;
  }
  if (!DosRename(work, state.page_path)) {
    ConsolePrintf("Error occured. So, please rename _hxnav_.tmp as %s", state.page_path.c_str());
    ConsoleReadKey();
  }
}

void OpenLink(ViewerState& state, int line_index) {
  if (!state.page_loaded || line_index < 0 || line_index >= state.line_count()) return;
  ButtonTarget target;
  if (ExtractButton(state.LineText(line_index), state.config.open_button,
                    state.config.close_button, &target) == 0) {
    return;
  }
  std::string command =
      LinkCommandLine(target, state.config, state.current_drive, state.current_directory);
  if (state.first_line_mode == FirstLineMode::kPushOut) PushOutReorder(state, line_index);
  RunCommandLine(state, command);
}

}  // namespace hx::viewer
