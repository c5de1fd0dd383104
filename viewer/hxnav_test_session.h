// Test helper: runs the real hxnav in a sandbox under a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {

/// `count` lines "line 0", "line 1", ... each ended by CR LF.
inline std::string NumberedLines(int count, const std::string& prefix = "line ") {
  std::string text;
  for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

class HxnavTest : public ::testing::Test {
 protected:
  /// Starts hxnav in drive C's folder `cwd` (relative, "" for the root).
  void Start(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {},
             const std::string& cwd = "") {
    ASSERT_TRUE(StartIn(pty, args, extra_env, cwd));
  }
  /// Starts hxnav in another session (for runs one after another).
  bool StartIn(PtySession& session, const std::vector<std::string>& args,
               const std::vector<std::string>& extra_env = {}, const std::string& cwd = "") {
    return session.Start(Program("hxnav"), args, box.Env(WithRecorderPath(extra_env)),
                         cwd.empty() ? box.root() : box.Path(cwd));
  }
  /// Starts hxnav on C:\DOC\A.HPT holding `page`.
  void StartOnPage(const std::string& page, std::vector<std::string> args = {},
                   const std::vector<std::string>& extra_env = {}) {
    box.WriteFile("DOC/A.HPT", page);
    args.insert(args.begin(), "C:\\DOC\\A.HPT");
    Start(args, extra_env);
  }
  /// Waits until the screen shows `text`. What a check reads after it
  /// (other rows, the cursor) may still be coming: wait for that too.
  void Expect(std::string_view text) {
    EXPECT_TRUE(pty.WaitForText(text)) << "waiting for " << text << " on:\n" << pty.Screen();
  }
  void Key(std::string_view keys) { pty.Send(keys); }
  void Config(const std::string& text) { box.WriteFile("hxnav.ini", text); }

  /// A program "rec" on the PATH that writes its arguments, one per line, to
  /// the file rec.out in drive C's root. The file appears whole: it is
  /// written under another name and renamed.
  void InstallRecorder() {
    const std::string out = "'" + box.Path("rec.out") + "'";
    box.WriteFile("bin/rec", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > " + out + ".part && mv " + out +
                                 ".part " + out + "\n");
    chmod(box.Path("bin/rec").c_str(), 0755);
  }
  /// What the recorder wrote, once it has run (a deadline, reading the
  /// screen meanwhile).
  std::string Recorded() {
    pty.WaitUntil([&] { return box.Exists("rec.out"); }, 10000);
    return box.Exists("rec.out") ? box.ReadFile("rec.out") : "(nothing recorded)";
  }

  Sandbox box;
  PtySession pty{25, 80};

  /// `env` with PATH leading to the sandbox's bin folder and the programs.
  std::vector<std::string> WithRecorderPath(std::vector<std::string> env) const {
    const char* path = getenv("PATH");
    env.insert(env.begin(),
               "PATH=" + box.Path("bin") + ":" + BinDir() + ":" + (path ? path : "/usr/bin:/bin"));
    return env;
  }
};

}  // namespace hx::test
