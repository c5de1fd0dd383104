// A name that exists but cannot be read as a file (a FIFO, a socket, a
// device, a folder, a file the user may not read) is reported as what it
// is, never as missing, and the viewer offers to create only what does not
// exist.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/faults/fault_support.h"
#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

namespace fs = std::filesystem;

enum class Kind { kFifo, kSocket, kDevice, kFolder, kUnreadable };

struct Thing {
  const char* label;
  Kind kind;
  const char* name;  // in the sandbox's root
};
constexpr Thing kThings[] = {
    {"a FIFO", Kind::kFifo, "fifo.txt"},
    {"a socket", Kind::kSocket, "sock.txt"},
    {"a device", Kind::kDevice, "dev.txt"},
    {"a folder", Kind::kFolder, "fold.txt"},
    {"a file the user may not read", Kind::kUnreadable, "secret.txt"},
};

// Makes `thing` in the sandbox, open to the user "nobody" except where it
// must not be readable.
void Make(const Sandbox& box, const Thing& thing) {
  const std::string path = box.Path(thing.name);
  switch (thing.kind) {
    case Kind::kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); break;
    case Kind::kSocket: {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      path.copy(address.sun_path, path.size());
      ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      close(fd);
      break;
    }
    case Kind::kDevice: fs::create_symlink("/dev/null", path); break;
    case Kind::kFolder: box.MakeDir(thing.name); break;
    case Kind::kUnreadable:
      box.WriteFile(thing.name, "private\r\n");
      // The user's own file, which the user may write but not read.
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(chmod(path.c_str(), 0200), 0);
      break;
  }
}

// What a program says of the thing: the first text when it is no regular
// file, the second when it is one that cannot be read.
struct Says {
  const char* not_regular;
  const char* cannot_read;
};
const char* Expected(const Says& says, Kind kind) {
  return kind == Kind::kUnreadable ? says.cannot_read : says.not_regular;
}

// Runs as "nobody", so that the mode of the unreadable file counts.
RunResult RunAsNobody(const Sandbox& box, const std::string& program,
                      const std::vector<std::string>& args, const std::string& input = "yxxxx") {
  return RunProgram(kSetpriv, AsNobody(Program(program), args), box.Env({"TZ=JST-9"}), box.root(),
                    input, 15000);
}

TEST(UnreadableFiles, ToolsSayWhatIsWrong) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  struct {
    const char* program;
    std::vector<std::string> args;  // "@" stands for the thing's name
    Says says;
    bool folders_too;
  } cases[] = {
      {"hxcmd", {"/c", "type @"}, {"Not a regular file - ", "File cannot be read - "}, false},
      {"hxcmd", {"/c", "copy @ OUT"}, {"Not a regular file - ", "File cannot be read - "}, false},
      {"hxcut", {"@"}, {"普通のファイルではありません。", "整形元ファイルが読めません。"}, true},
      {"hxplus", {"@"}, {"is not a regular file.", "cannot be read."}, true},
      {"hxfk", {"key", "/R@"}, {"普通のファイルではありません", "が読めません"}, true},
      // tags.hpt names the thing.
      {"hxmove",
       {"tags.hpt", "OUT", "x", "y"},
       {"Not a regular file - ", "File cannot be read - "},
       false},
  };
  for (const Thing& thing : kThings) {
    SCOPED_TRACE(thing.label);
    Sandbox box;
    OpenToEveryone(box);
    box.MakeDir("OUT");
    box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
    box.WriteFile("memo/memo.hpt", ".Memo\r\n");
    fs::permissions(box.Path("OUT"), fs::perms::all);
    fs::permissions(box.Path("memo"), fs::perms::all);
    fs::permissions(box.Path("memo/memo.hpt"), fs::perms::all);
    box.WriteFile("tags.hpt", std::string("<") + thing.name + ">\r\n");
    Make(box, thing);
    for (const auto& c : cases) {
      if (thing.kind == Kind::kFolder && !c.folders_too) continue;
      std::vector<std::string> args = c.args;
      for (std::string& arg : args) {
        if (const size_t at = arg.find('@'); at != std::string::npos)
          arg.replace(at, 1, thing.name);
      }
      SCOPED_TRACE(std::string(c.program) + " " + args.back());
      const RunResult r = RunAsNobody(box, c.program, args);
      EXPECT_NE(r.out.find(Expected(c.says, thing.kind)), std::string::npos) << r.out << r.err;
      for (const char* missing : {"not found", "ファイルがありません", "見つかりません"})
        EXPECT_EQ(r.out.find(missing), std::string::npos) << r.out;
      EXPECT_FALSE(box.Exists(std::string("OUT/") + thing.name));
    }
    // hxplus stored no copy of it.
    int copies = 0;
    for (const auto& e : fs::directory_iterator(box.Path("memo")))
      copies += e.path() != box.Path("memo/memo.hpt") ? 1 : 0;
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(box.ReadFile("memo/memo.hpt"), ".Memo\r\n");
  }
}

TEST(UnreadableFiles, TheViewerOffersToCreateOnlyWhatDoesNotExist) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  for (const Thing& thing : kThings) {
    SCOPED_TRACE(thing.label);
    Sandbox box;
    OpenToEveryone(box);
    // An editor that leaves a mark if it is ever started.
    box.WriteFile("hxnav.ini", "editor=hxcmd /c echo started >" + box.Path("EDITED") + "\r\n");
    Make(box, thing);
    PtySession viewer;
    ASSERT_TRUE(viewer.Start(kSetpriv,
                             AsNobody(Program("hxnav"), {std::string("C:\\") + thing.name}),
                             box.Env(), box.root()));
    const std::string message =
        thing.kind == Kind::kUnreadable ? "- cannot be read." : "- is not a regular file.";
    EXPECT_TRUE(viewer.WaitForText(message)) << viewer.Screen();
    EXPECT_EQ(viewer.Screen().find("Create?"), std::string::npos) << viewer.Screen();
    viewer.Send("y");
    viewer.Send(keys::kEsc);
    EXPECT_TRUE(viewer.WaitExit(5000)) << viewer.Screen();
    EXPECT_FALSE(box.Exists("EDITED"));
  }
  // A name that does not exist still gets the offer.
  Sandbox box;
  PtySession viewer;
  ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\NEW.HPT"}, box.Env(), box.root()));
  EXPECT_TRUE(viewer.WaitForText("-C:\\NEW.HPT- is not found. Create?")) << viewer.Screen();
  viewer.Send("n");
  viewer.Send(keys::kEsc);
  EXPECT_TRUE(viewer.WaitExit(5000)) << viewer.Screen();
}

TEST(UnreadableFiles, AQuotedWordIsOneNameWithoutItsQuotes) {
  const struct {
    const char* word;
    const char* file;
  } cases[] = {
      {"\"%2A.txt\"", "*.txt"},      // the quoted form, its escape decoded
      {"\"a%zb.txt\"", "a%zb.txt"},  // not the quoted form: the quotes only
      {"\"plain.txt\"", "plain.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Sandbox box;
    box.WriteFile("victim.txt", "V\r\n");
    RunResult r = RunProgram(Program("hxcmd"), {"/c", std::string("copy victim.txt ") + c.word},
                             box.Env(), box.root());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(box.ReadFile(c.file), "V\r\n");
    for (const auto& e : fs::directory_iterator(box.root()))
      EXPECT_EQ(e.path().filename().string().find('"'), std::string::npos) << e.path();
  }
}

}  // namespace
}  // namespace hx::test
