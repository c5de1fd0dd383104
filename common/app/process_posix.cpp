// Program start with DOS name resolution, and the command interpreter call.
#include "process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console.h"
#include "directory_commands.h"
#include "dos_path.h"
#include "encoding.h"
#include "env.h"
#include "foreground_posix.h"
#include "host_directory_posix.h"
#include "listed_name.h"
#include "sjis.h"
#include "text_util.h"

namespace hx {
namespace {

bool EndsWithFold(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsFold(s.substr(s.size() - suffix.size()), suffix);
}

// The file name part after the last "\", "/" or drive colon.
size_t NameStart(std::string_view name) {
  size_t start = 0;
  for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i))
    if (name[i] == '\\' || name[i] == '/' || name[i] == ':') start = i + 1;
  return start;
}

bool IsRunnable(const std::string& host, bool batch) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return access(host.c_str(), batch ? R_OK : X_OK) == 0;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  return dir + (dir.back() == '/' ? "" : "/") + name;
}

// The names DOS tries for one program name, in order: as written; without a
// final ".exe" or ".com"; or, without any extension, with ".com", ".exe", ".bat".
std::vector<std::string> DosTries(const std::string& host_name) {
  std::vector<std::string> tries{host_name};
  std::string_view name(host_name);
  if (EndsWithFold(name, ".exe") || EndsWithFold(name, ".com")) {
    tries.push_back(host_name.substr(0, host_name.size() - 4));
  } else if (name.find('.') == std::string_view::npos) {
    for (const char* ext : {".com", ".exe", ".bat"}) tries.push_back(host_name + ext);
  }
  return tries;
}

// The entries of `dir` that equal one of `tries` ignoring case.
std::vector<std::string> EntriesLike(const std::string& dir,
                                     const std::vector<std::string>& tries) {
  std::vector<std::string> entries;
  HostDirectory directory(dir);
  while (const char* entry = directory.Next()) {
    for (const std::string& t : tries)
      if (EqualsFold(entry, t)) {
        entries.emplace_back(entry);
        break;
      }
  }
  return entries;
}

bool HasProgramExtension(std::string_view name) {
  return EndsWithFold(name, ".exe") || EndsWithFold(name, ".com") || EndsWithFold(name, ".bat");
}

// The file of that very name in `dir` (as written, else ignoring case): its
// path when it can run, "" when it cannot; nothing when there is none.
std::optional<std::string> VeryNameIn(const std::string& dir, const std::string& host_name) {
  if (dir.empty()) return std::nullopt;
  const bool batch = EndsWithFold(host_name, ".bat");
  std::string exact = JoinHost(dir, host_name);
  struct stat st;
  if (stat(exact.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return IsRunnable(exact, batch) ? exact : std::string();
  for (const std::string& entry : EntriesLike(dir, {host_name})) {
    std::string candidate = JoinHost(dir, entry);
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      return IsRunnable(candidate, batch) ? candidate : std::string();
  }
  return std::nullopt;
}

std::string WorkingFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The DOS tries of one name in one directory: each name as written, else an
// entry equal to it ignoring case. The directory is read at most once.
std::string ResolveIn(const std::string& dir, const std::string& host_name) {
  std::vector<std::string> tries = DosTries(host_name);
  std::vector<std::string> entries;
  bool listed = false;
  for (const std::string& t : tries) {
    bool batch = EndsWithFold(t, ".bat");
    std::string exact = JoinHost(dir, t);
    if (IsRunnable(exact, batch)) return exact;
    if (!listed) {
      entries = EntriesLike(dir, tries);
      listed = true;
    }
    for (const std::string& entry : entries) {
      if (!EqualsFold(entry, t)) continue;
      std::string candidate = JoinHost(dir, entry);
      if (IsRunnable(candidate, batch)) return candidate;
    }
  }
  return std::string();
}

bool IsMappedDosPath(const std::string& arg) {
  if (!arg.empty() && arg[0] == '\\') return true;
  return arg.size() >= 3 && arg[1] == ':' && arg[2] == '\\' &&
         DriveMap::Current().Find(arg[0]) != nullptr;
}

// A word for the program `program` (a DOS name or a host path): ours read
// it back into the same DOS form; any other gets the host's bytes.
std::string WordFor(const std::string& program, const std::string& word) {
  return IsOwnProgram(program) ? ToOwnProgramWord(word) : ToHostEncoding(word);
}

std::vector<std::string> HostArguments(const std::string& program,
                                       const std::vector<std::string>& args) {
  bool own = IsOwnProgram(program);
  std::vector<std::string> host_args;
  for (const std::string& arg : args) {
    if (!own && IsMappedDosPath(arg)) {
      std::string host = DosToHostPath(arg);
      host_args.push_back(host.empty() ? ToHostEncoding(arg) : host);
    } else {
      host_args.push_back(WordFor(program, arg));
    }
  }
  return host_args;
}

std::vector<char*> Argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}

struct Command {
  std::string host_path;
  std::vector<std::string> words;  // argv, host encoding
};

std::string InterpreterPath() {
  std::optional<std::string> comspec = GetEnvironment("COMSPEC");
  if (comspec && !comspec->empty()) return ResolveProgram(*comspec);
  return ResolveProgram("hxcmd");
}

// The host command for a program and its arguments; a ".bat" file goes
// through the command interpreter. False when nothing can be run.
bool BuildCommand(const std::string& program, const std::vector<std::string>& args,
                  Command* command) {
  bool batch = false;
  std::string path = ResolveProgram(program, &batch);
  if (path.empty()) return false;
  if (batch) {
    // The line is parsed again by the interpreter: a program name that would
    // not stay one word there goes in the quoted form. The arguments go as
    // they are, for the batch to read as DOS does.
    std::string line = ListedName(program);
    for (const std::string& arg : args) line += ' ' + arg;
    command->host_path = InterpreterPath();
    if (command->host_path.empty()) return false;
    command->words = {command->host_path, "/c", WordFor(command->host_path, line)};
    return true;
  }
  command->host_path = path;
  command->words = HostArguments(program, args);
  command->words.insert(command->words.begin(), path);
  return true;
}

// fork, exec, wait. SIGINT and SIGQUIT are left to the child while it runs,
// as a shell does. -1 when the program could not be started.
int ForkExecWait(Command& command) {
  ConsoleRelease();
  std::vector<char*> argv = Argv(command.words);
  int status = -1;
  RunForeground(command.host_path.c_str(), argv.data(), nullptr, [&](pid_t pid, bool exec_failed) {
    int wstatus = 0;
    pid_t done;
    do {
      done = waitpid(pid, &wstatus, 0);
    } while (done < 0 && errno == EINTR);
    if (exec_failed || done < 0) status = -1;
    else if (WIFEXITED(wstatus)) status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus)) status = 128 + WTERMSIG(wstatus);
  });
  return status;
}

std::string TrimBlanks(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::string();
  size_t end = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(begin, end - begin + 1));
}

// The argument of a cd/chdir line, or nothing when the line is another command.
// DOS also takes "cd\" and "cd.." without a blank.
std::optional<std::string> CdArgument(const std::string& line) {
  for (std::string_view word : {"chdir", "cd"}) {
    if (!StartsWithFold(line, word)) continue;
    std::string_view rest = std::string_view(line).substr(word.size());
    if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t' && rest[0] != '\\' && rest[0] != '.' &&
        rest[0] != '/')
      continue;
    return std::string(rest);
  }
  return std::nullopt;
}

int Shown(const DirectoryCommandResult& result) {
  ConsoleWrite(result.text);
  return result.status;
}

}  // namespace

std::string ResolveProgram(const std::string& name, bool* is_batch) {
  if (is_batch != nullptr) *is_batch = false;
  if (name.empty() || name.find('\0') != std::string::npos) return std::string();
  std::string found;
  size_t start = NameStart(name);
  if (name[0] == '/' && IsRunnable(name, EndsWithFold(name, ".bat"))) {
    // A host path, as COMSPEC or an editor variable may give one.
    found = name;
  } else if (start > 0) {
    // A file of the name as written there is the one named, runnable or not:
    // another name tried in its place would start some other file.
    std::string dir = DosToHostPath(name.substr(0, start));
    std::string host_name = ToHostEncoding(name.substr(start));
    if (!dir.empty()) {
      std::optional<std::string> very = VeryNameIn(dir, host_name);
      found = very ? *very : ResolveIn(dir, host_name);
    }
  } else if (std::optional<std::string> beside =
                 HasProgramExtension(name) && !IsOwnProgram(name)
                     ? VeryNameIn(WorkingFolder(), ToHostEncoding(name))
                     : std::nullopt) {
    // As DOS does, a name written with a program extension is first looked
    // for in the current folder, and a file of that name there is the one.
    // The tool set's own programs ("hxnav.exe" opens every page) always come
    // from PATH: a folder being browsed never supplies its own viewer.
    found = *beside;
  } else {
    const char* path = getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::string host_name = ToHostEncoding(name);
    for (size_t pos = 0; pos <= dirs.size() && found.empty();) {
      size_t end = dirs.find(':', pos);
      if (end == std::string::npos) end = dirs.size();
      std::string dir = dirs.substr(pos, end - pos);
      // Empty and relative entries would search the working folder: skipped.
      if (!dir.empty() && dir[0] == '/') found = ResolveIn(dir, host_name);
      pos = end + 1;
    }
  }
  if (!found.empty() && is_batch != nullptr) *is_batch = EndsWithFold(found, ".bat");
  return found;
}

bool IsOwnProgram(const std::string& name) {
  std::string base = name.substr(NameStart(name));
  if (EndsWithFold(base, ".exe") || EndsWithFold(base, ".com")) base.resize(base.size() - 4);
  for (const char* own : {"hxnav", "hxfk", "hxtl", "hxtree", "hxplus", "hxmove", "hxcut", "hxreset",
                          "shiftwait", "hxcmd", "hxlink", "hxweb"})
    if (EqualsFold(base, own)) return true;
  return false;
}

bool ExecReplace(const std::string& program, const std::vector<std::string>& args) {
  Command command;
  if (!BuildCommand(program, args, &command)) return false;
  ConsoleRelease();
  std::vector<char*> argv = Argv(command.words);
  execv(command.host_path.c_str(), argv.data());
  return false;
}

int RunAndWait(const std::string& program, const std::vector<std::string>& args) {
  Command command;
  if (!BuildCommand(program, args, &command)) return -1;
  return ForkExecWait(command);
}

int RunCommandInterpreter(const std::string& command_line) {
  std::string line = TrimBlanks(command_line);
  if (IsDriveName(line)) return Shown(DriveChangeCommand(line[0]));
  if (std::optional<std::string> argument = CdArgument(line)) return Shown(CdCommand(*argument));
  Command command;
  command.host_path = InterpreterPath();
  if (command.host_path.empty()) return -1;
  command.words = {command.host_path, "/c", WordFor(command.host_path, command_line)};
  return ForkExecWait(command);
}

}  // namespace hx
