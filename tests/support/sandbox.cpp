// Sandbox folders, the programs' folders and running a program with pipes.
#include "tests/support/sandbox.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "encoding.h"

namespace fs = std::filesystem;

namespace hx::test {
namespace {

// Creates a throwaway folder tree for each Sandbox, builds an environment that points into it, and
// runs programs with their three standard streams on pipes. Everything lives under base_, which
// the destructor deletes, while the drive root is the folder C inside it. Env starts from a fixed
// list instead of this process's environment, and RunProgram hands that list to execve unchanged.
// Set-up errors are mostly reported through ADD_FAILURE, which does not stop the test, so callers
// still get a value back.
std::string EnvOr(const char* name, const char* fallback) {
  const char* value = getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// Makes every folder writable again so that a test that took write permission
// away cannot stop the clean-up.
void MakeWritable(const std::string& base) {
  // The base comes first because the iterator has to open it. Inside the loop a folder gets its
  // permissions before increment descends into it, so even an unreadable one can be walked.
  std::error_code ec;
  fs::permissions(base, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // is_directory follows links, so links are excluded: otherwise a link could change the mode of
    // a folder outside the sandbox.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
}

std::string Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    return in;
  }
  // Room for the worst growth: a half-width katakana is one byte in CP932 and three in UTF-8. For
  // that one byte the buffer holds 1 * 4 + 16 = 20, iconv leaves dst_left at 17, and the resize
  // below keeps 3. After a failed conversion the same resize keeps the part converted before the
  // bad character.
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1))
    ADD_FAILURE() << "text not convertible from " << from << " to " << to;
  out.resize(out.size() - dst_left);
  iconv_close(cd);
  return out;
}

// "NAME=value" replaces an entry and a bare "NAME" removes it. The '=' is part of the comparison,
// so "PATH" does not match "PATHEXT=x". Stopping at the first match is enough because Env builds
// its list with each name at most once.
void SetEntry(std::vector<std::string>* env, const std::string& entry) {
  std::string name = entry.substr(0, entry.find('='));
  for (auto it = env->begin(); it != env->end(); ++it) {
    if (it->compare(0, name.size() + 1, name + "=") == 0) {
      env->erase(it);
      break;
    }
  }
  if (entry.find('=') != std::string::npos) env->push_back(entry);
}

}  // namespace

Sandbox::Sandbox() {
  std::string pattern = EnvOr("TMPDIR", "/tmp") + "/hx-test-XXXXXX";
  // mkdtemp writes the unique name over the X's in place, so pattern holds the real path
  // afterwards. On failure base_ stays empty, which tells the destructor that there is nothing to
  // delete.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder: " << strerror(errno);
    return;
  }
  // Resolved, so that paths compare with what getcwd reports.
  std::error_code ec;
  base_ = fs::canonical(pattern, ec).string();
  if (ec) base_ = pattern;
  root_ = base_ + "/C";
  fs::create_directory(root_, ec);
  if (ec) ADD_FAILURE() << "cannot create " << root_;
}

Sandbox::~Sandbox() {
  if (base_.empty()) return;
  MakeWritable(base_);
  std::error_code ec;
  // Errors are dropped here, so an incomplete clean-up does not fail a test.
  fs::remove_all(base_, ec);
}

std::string Sandbox::Path(const std::string& relative) const { return root_ + "/" + relative; }

void Sandbox::WriteFile(const std::string& relative, const std::string& bytes) const {
  fs::path path = Path(relative);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, since buffered bytes may reach the disk only then. A folder that could
  // not be created shows up here too, as a failed open.
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string Sandbox::ReadFile(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << Path(relative);
    return std::string();
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Sandbox::Exists(const std::string& relative) const {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(Path(relative), ec));
}

void Sandbox::MakeDir(const std::string& relative) const {
  std::error_code ec;
  fs::create_directories(Path(relative), ec);
  if (ec) ADD_FAILURE() << "cannot create " << Path(relative);
}

std::vector<std::string> Sandbox::Env(const std::vector<std::string>& extra) const {
  std::vector<std::string> env = {
      "HXDRIVES=C=" + root_,
      "HOME=" + root_,
      "HXNAV=" + root_ + "/hxnav.ini",
      "PATH=" + BinDir() + ":" + EnvOr("PATH", "/usr/local/bin:/usr/bin:/bin"),
      "LANG=C.UTF-8",
      "TERM=xterm",
      // Each run is one link of a session, as when a viewer started it;
      // the tests of the session loop itself unset it.
      "HXSESSION=1",
  };
  // Passed on from the caller so that sanitizer settings also reach the programs under test. They
  // go in before the extra entries, which can therefore still override or unset them.
  for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TMPDIR"}) {
    const char* value = getenv(keep);
    if (value != nullptr) env.push_back(std::string(keep) + "=" + value);
  }
  for (const std::string& entry : extra) SetEntry(&env, entry);
  return env;
}

std::string BinDir() { return EnvOr("HX_BIN_DIR", HX_BIN_DIR_DEFAULT); }
std::string TestBinDir() { return EnvOr("HX_TEST_BIN_DIR", HX_TEST_BIN_DIR_DEFAULT); }
std::string Program(const std::string& name) { return BinDir() + "/" + name; }

std::string Fixture(const std::string& name) {
  const std::string path =
      EnvOr("HX_SOURCE_DIR", HX_SOURCE_DIR_DEFAULT) + "/tests/fixtures/" + name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string OnPath(const std::string& name) {
  const char* path = getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Empty elements of PATH are skipped, not taken as the current folder.
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  }
  return "";
}

// Feeds the input and collects both outputs in one poll loop, because a child blocked on a full
// pipe would otherwise wait for a parent that is busy with another one. The loop ends when both
// outputs reach end of file, so a grandchild that keeps one open prolongs it up to the deadline.
// The program is a path; PATH is not searched.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, const std::string& cwd,
                     const std::string& input, int timeout_ms) {
  RunResult result;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  // Close-on-exec keeps the child from inheriting spare pipe ends: with its own copy of in_pipe[1]
  // it would never see end of file on its input. The copies made by dup2 lose the flag and survive
  // execve.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << strerror(errno);
    return result;
  }
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> env_copy = env;
  // These hold pointers into words and env_copy, so neither may change before execve. Building
  // them before the fork leaves the child without allocations to make.
  std::vector<char*> argv, envp;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  for (std::string& e : env_copy) envp.push_back(e.data());
  envp.push_back(nullptr);
  // A child that ends without reading its input makes write fail instead of killing the test
  // process. An ignored signal stays ignored across execve, hence the reset to the default in the
  // child.
  signal(SIGPIPE, SIG_IGN);

  pid_t pid = fork();
  if (pid == 0) {
    // A session of its own: no controlling terminal, and one group to end.
    setsid();
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    signal(SIGPIPE, SIG_DFL);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // The parent must drop its copies of the write ends, or the reads below would never reach end of
  // file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << strerror(errno);
    close(in_pipe[1]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    return result;
  }
  int to_child = in_pipe[1];
  size_t written = 0;
  if (input.empty()) {
    close(to_child);
    to_child = -1;
  }
  int from_out = out_pipe[0], from_err = err_pipe[0];
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool timed_out = false;
  while (from_out >= 0 || from_err >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      timed_out = true;
      break;
    }
    pollfd fds[3];
    int n = 0;
    if (from_out >= 0) fds[n++] = {from_out, POLLIN, 0};
    if (from_err >= 0) fds[n++] = {from_err, POLLIN, 0};
    if (to_child >= 0) fds[n++] = {to_child, POLLOUT, 0};
    // After EINTR every revents is still 0, so the loop below does nothing and the time left is
    // worked out again.
    if (poll(fds, n, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == to_child) {
        ssize_t put = write(to_child, input.data() + written, input.size() - written);
        if (put > 0) written += static_cast<size_t>(put);
        // Closing is what gives the child end of file. A failed write ends the feeding as well,
        // without failing the test.
        if (put < 0 || written == input.size()) {
          close(to_child);
          to_child = -1;
        }
        continue;
      }
      char block[4096];
      ssize_t got = read(fds[i].fd, block, sizeof block);
      if (got > 0) {
        (fds[i].fd == from_out ? result.out : result.err).append(block, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        (fds[i].fd == from_out ? from_out : from_err) = -1;
      }
    }
  }
  if (timed_out) {
    // setsid made the child leader of a group numbered pid, so the negative id reaches its
    // descendants in that group too. The second kill covers a child that has not got as far as
    // setsid.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    ADD_FAILURE() << program << " did not end within " << timeout_ms << " ms";
  }
  // Done before waitpid so that a child still reading its input gets end of file.
  for (int fd : {to_child, from_out, from_err})
    if (fd >= 0) close(fd);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  // A program killed at the timeout normally gives 128 + 9 = 137.
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  else if (WIFSIGNALED(wstatus)) result.status = 128 + WTERMSIG(wstatus);
  return result;
}

std::string Sjis(const std::string& utf8) { return Iconv("CP932", "UTF-8", utf8); }
std::string Utf8(const std::string& sjis) { return Iconv("UTF-8", "CP932", sjis); }

}  // namespace hx::test
