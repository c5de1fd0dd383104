// A temporary folder that stands for drive C in tests, with the environment
// that points every program there (HXDRIVES, HXNAV, HOME), so that no test
// touches the real home folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hx::test {

class Sandbox {
 public:
  /// Creates a fresh folder under TMPDIR (or /tmp) with the drive root C in it.
  Sandbox();
  /// Removes the folder and all it holds.
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  /// Host path of drive C's root.
  const std::string& root() const { return root_; }
  /// Host path of a path relative to the root ("DOC/A.HPT"; "/" separators).
  std::string Path(const std::string& relative) const;
  /// Writes bytes exactly as given (creating folders on the way).
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeDir(const std::string& relative) const;

  /// The environment for a program run in this sandbox: HXDRIVES=C=<root>,
  /// HOME=<root>, HXNAV=<root>/hxnav.ini, PATH with the programs' folder
  /// first, LANG=C.UTF-8, TERM=xterm, HXSESSION=1 (a viewer runs once, as
  /// inside a session), COMSPEC unset. `extra` entries
  /// ("NAME=value", or "NAME" alone to unset) override.
  std::vector<std::string> Env(const std::vector<std::string>& extra = {}) const;

 private:
  std::string base_;
  std::string root_;
};

/// Points this process at a sandbox for in-process tests of the platform
/// layer: HXDRIVES=C=<root>, HOME=<root>, HXNAV=<root>/hxnav.ini, LANG=C.UTF-8
/// (LC_ALL, LC_CTYPE, COMSPEC and XDG_CONFIG_HOME unset), the working folder
/// at the root. The drive
/// map and the host encoding are read again; everything is restored on
/// destruction.
class SandboxProcessEnv {
 public:
  explicit SandboxProcessEnv(const Sandbox& sandbox);
  ~SandboxProcessEnv();
  SandboxProcessEnv(const SandboxProcessEnv&) = delete;
  SandboxProcessEnv& operator=(const SandboxProcessEnv&) = delete;

 private:
  std::vector<std::pair<std::string, std::string>> saved_;  // name, "=value" or ""
  std::string saved_cwd_;
};

/// Folder of the built programs (HX_BIN_DIR), and of the test programs.
std::string BinDir();
std::string TestBinDir();
/// The bytes of a file of tests/fixtures in the source tree (real text).
std::string Fixture(const std::string& name);
/// Path of a program in BinDir().
std::string Program(const std::string& name);
/// The programs of the set, as they are installed.
inline constexpr const char* kProgramNames[] = {"hxnav",     "hxfk",   "hxtl",   "hxtree",
                                                "hxplus",    "hxmove", "hxcut",  "hxreset",
                                                "shiftwait", "hxcmd",  "hxlink", "hxweb"};
/// The host path of a program found along this process's PATH, or "".
std::string OnPath(const std::string& name);

/// Output and status of a program run without a terminal.
struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;  // standard output
  std::string err;  // standard error
};
/// Runs a program with the given environment and working folder, feeding
/// `input` on standard input; ends it after `timeout_ms`.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, const std::string& cwd,
                     const std::string& input = "", int timeout_ms = 20000);

/// Shift-JIS (CP932) bytes of UTF-8 text, and back, for writing fixtures and
/// reading results.
std::string Sjis(const std::string& utf8);
std::string Utf8(const std::string& sjis);

}  // namespace hx::test
