// The page directory change.
#include "viewer/page_directory.h"

#include "dos_path.h"
#include "process.h"

namespace hx::viewer {
namespace {

bool HasDrive(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

std::string CdCommand(const std::string& directory) {
  return directory.empty() ? "cd \\" : "cd " + directory;
}

void ReadCurrentDirectory(ViewerState& state) {
  const std::string current = DosCurrentPath();  // "C:\DOC" or "C:\"
  state.current_drive = current.empty() ? 'C' : current[0];
  const std::string directory = current.size() > 2 ? current.substr(2) : "";
  state.current_directory = directory == "\\" ? "" : directory;
}

std::string InCurrentDirectory(const ViewerState& state, const std::string& name) {
  return std::string(1, state.current_drive) + ":" + state.current_directory + "\\" + name;
}

}  // namespace

std::vector<std::string> DirectoryChangeCommands(const std::string& path) {
  const PathParts parts = SplitDosPath(path);
  if (HasDrive(path)) {
    std::vector<std::string> commands{std::string(1, path[0]) + ":"};
    // "C:PAGE.HPT" names no directory: the drive's current one stays.
    if (parts.directory.size() >= 2) commands.push_back(CdCommand(parts.directory.substr(2)));
    return commands;
  }
  if (!path.empty() && path[0] == '\\') return {CdCommand(parts.directory)};
  if (!parts.directory.empty()) return {CdCommand(parts.directory)};
  return {};
}

void PageDirectoryChange(ViewerState& state, const std::string& path) {
  // When the page's directory cannot be entered the page keeps the name it
  // was given, made absolute, so that nothing of another folder is taken for it.
  const std::string as_given = DosAbsolutePath(path);
  bool entered = true;
  for (const std::string& command : DirectoryChangeCommands(path)) {
    if (RunCommandInterpreter(command) != 0) {
      entered = false;
      break;
    }
  }
  ReadCurrentDirectory(state);
  const PathParts parts = SplitDosPath(path);
  if (HasDrive(path)) {
    // A drive path without a root ("C:PAGE.HPT") is taken in the current directory.
    if (path.size() > 2 && path[2] == '\\') {
      state.page_path = path;
    } else if (!entered) {
      state.page_path = as_given;
    } else {
      const std::string file = parts.directory.empty() ? parts.file.substr(2) : parts.file;
      state.page_path = InCurrentDirectory(state, file);
    }
  } else if (!path.empty() && path[0] == '\\') {
    state.page_path =
        std::string(1, state.current_drive) + ":" + parts.directory + "\\" + parts.file;
  } else if (!entered) {
    state.page_path = as_given;
  } else {
    // The directory part has been entered: the file lies in the current directory.
    state.page_path = InCurrentDirectory(state, parts.file);
  }
}

}  // namespace hx::viewer
