// Appends under concurrency and on a full disk: the session history and the
// memo index get whole records or nothing, and two stores never share a copy.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <thread>

#include "tests/faults/fault_support.h"
#include "tests/support/pty_session.h"
#include "tests/support/sandbox.h"

namespace hx::test {
namespace {

std::string Tail(const std::string& bytes) {
  return bytes.substr(bytes.size() - std::min<size_t>(bytes.size(), 24));
}

// The records of a history file; fails the test on any line that is not a
// whole record "C:\P<n>.HPT 0 0" ended by CR LF.
std::map<std::string, int> HistoryRecords(const std::string& bytes) {
  std::map<std::string, int> count;
  static const std::regex kRecord(R"(C:\\P\d+\.HPT 0 0)");
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "last record has no line end";
    if (end == std::string::npos) break;
    std::string line = bytes.substr(start, end - start);
    EXPECT_TRUE(std::regex_match(line, kRecord)) << "broken record [" << line << "]";
    ++count[line.substr(0, line.find(' '))];
    start = end + 2;
  }
  return count;
}

// Viewers that each press Enter on a button naming a program that cannot
// start, many times over: every press pushes one history record and takes
// it back when the start fails, and the viewers do so at the same time. The
// records that were there before stay, each whole, and no record of a failed
// start is left.
TEST(HistoryAppend, ParallelViewersKeepEveryRecord) {
  Sandbox box;
  constexpr int kViewers = 6;
  constexpr int kPresses = 400;
  std::string earlier;
  for (int i = 0; i < 20; ++i) earlier += "C:\\P99.HPT 0 0\r\n";
  box.WriteFile("hxnav.in@", earlier);
  std::vector<std::unique_ptr<PtySession>> viewers;
  for (int v = 0; v < kViewers; ++v) {
    const std::string page = "P" + std::to_string(v) + ".HPT";
    box.WriteFile(page, "<nosuchprogram.exe>\r\n");
    viewers.push_back(std::make_unique<PtySession>());
    ASSERT_TRUE(viewers.back()->Start(Program("hxnav"), {"C:\\" + page}, box.Env(), box.root()));
  }
  for (auto& viewer : viewers) ASSERT_TRUE(viewer->WaitForText("<nosuchprogram.exe>"));
  // Enter, then any key for the "Can't execute" message, all typed ahead;
  // ESC at the end ends the viewer.
  std::string keys;
  for (int i = 0; i < kPresses; ++i) keys += "\rx";
  for (auto& viewer : viewers) viewer->Send(keys + "\x1b");
  // Each viewer's screen is read in a thread of its own, so that no viewer
  // waits on a full terminal while the others run.
  std::vector<std::thread> readers;
  std::vector<char> ended(kViewers, 0);
  for (int v = 0; v < kViewers; ++v)
    readers.emplace_back([&, v] { ended[v] = viewers[v]->WaitExit(60000); });
  for (std::thread& reader : readers) reader.join();
  for (int v = 0; v < kViewers; ++v) EXPECT_TRUE(ended[v]) << viewers[v]->Screen();
  std::map<std::string, int> records = HistoryRecords(box.ReadFile("hxnav.in@"));
  EXPECT_EQ(records["C:\\P99.HPT"], 20);
  for (int v = 0; v < kViewers; ++v)
    EXPECT_EQ(records["C:\\P" + std::to_string(v) + ".HPT"], 0) << "viewer " << v;
  EXPECT_EQ(box.ReadFile("hxnav.in@"), earlier);
}

// The records of the history file end near a page of the disk, which is
// full: the next record can be written only in part.
TEST(HistoryAppend, FullDiskLeavesTheFileAsItWas) {
  Sandbox box;
  SmallDisk disk(box.Path("disk"), 64);
  HX_SKIP_UNLESS_MOUNTED(disk);
  std::string old_records;
  while (old_records.size() + 20 < 4096 - 6) old_records += "C:\\P1.HPT 0 0\r\n";
  old_records.append(4096 - 6 - old_records.size(), ' ');
  old_records += "0 0\r\n";
  box.WriteFile("disk/hxnav.ini", "");
  box.WriteFile("disk/hxnav.in@", old_records);
  disk.Fill();
  box.WriteFile("P2.HPT", "<nosuchprogram.exe>\r\n");
  PtySession viewer;
  ASSERT_TRUE(viewer.Start(Program("hxnav"), {"C:\\P2.HPT"},
                           box.Env({"HXNAV=" + box.Path("disk/hxnav.ini")}), box.root()));
  ASSERT_TRUE(viewer.WaitForText("<nosuchprogram.exe>"));
  viewer.Send("\r");
  EXPECT_TRUE(viewer.WaitForText("Can't write history.")) << viewer.Screen();
  viewer.Send("x");
  ASSERT_TRUE(viewer.WaitForText("Can't execute")) << viewer.Screen();
  viewer.Send("x\x1b");
  EXPECT_TRUE(viewer.WaitExit(5000));
  const std::string now = box.ReadFile("disk/hxnav.in@");
  EXPECT_TRUE(now == old_records) << "the file ends in [" << Tail(now) << "]";
}

// The names in the memo box other than its index and the disk's filler.
std::string MemoCopies(const Sandbox& box) {
  std::string names;
  for (const auto& e : std::filesystem::directory_iterator(box.Path("memo"))) {
    const std::string name = e.path().filename();
    if (name != "memo.hpt" && name != "filler") names += name + " ";
  }
  return names;
}

// One hxplus run on a terminal that stores `file` (kept) with its default keyword.
class Store {
 public:
  Store(const Sandbox& box, const std::string& file) {
    started_ = session_.Start(Program("hxplus"), {file}, box.Env({"TZ=JST-9"}), box.Path("DOC"));
  }
  bool started() const { return started_; }
  // Answers the choice ("1": keep the source) once it is asked.
  bool AnswerChoice() {
    if (!session_.WaitForText("指定を番号で:")) return false;
    session_.Send("1");
    return session_.WaitForText("キーワード？:");
  }
  void AcceptKeyword() { session_.Send("\r"); }
  // Ends the run (a message's key wait answered); true when it showed `text`.
  bool Finish(const std::string& text) {
    auto shows_text = [&] { return session_.Screen().find(text) != std::string::npos; };
    session_.WaitUntil([&] { return shows_text() || !session_.Running(); }, 10000);
    const bool shown = shows_text();
    session_.Send("x");
    EXPECT_TRUE(session_.WaitExit(5000)) << session_.Screen();
    return shown;
  }

 private:
  PtySession session_;
  bool started_ = false;
};

// Two stores started in the same second take the same name for their copy.
// Each memo must be whole under a name of its own, or refused with a
// message and not indexed; never two index lines for one copy.
TEST(MemoAppend, TwoStoresInOneSecondNeverShareACopy) {
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Sandbox box;
    box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
    box.WriteFile("memo/memo.hpt", ".Memo\r\n");
    box.WriteFile("DOC/A.TXT", ".Title A\r\n" + std::string(200000, 'a') + "\r\n");
    box.WriteFile("DOC/B.TXT", ".Title B\r\n" + std::string(200000, 'b') + "\r\n");
    // Start both just after a second begins, so that they share their stamp.
    const auto now = std::chrono::system_clock::now();
    std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(now));
    Store a(box, "A.TXT"), b(box, "B.TXT");
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_TRUE(a.AnswerChoice());
    ASSERT_TRUE(b.AnswerChoice());
    a.AcceptKeyword();
    b.AcceptKeyword();
    const bool a_refused = a.Finish("exist!");
    const bool b_refused = b.Finish("exist!");

    const std::string index = box.ReadFile("memo/memo.hpt");
    static const std::regex kLine(R"(<([0-9A-F]{8}\.TXT)>-(\.Title [AB])-)");
    std::set<std::string> copies;
    int lines = 0;
    for (std::sregex_iterator it(index.begin(), index.end(), kLine), end; it != end; ++it) {
      ++lines;
      const std::string copy = (*it)[1];
      const std::string source = (*it)[2] == ".Title A" ? "DOC/A.TXT" : "DOC/B.TXT";
      EXPECT_TRUE(copies.insert(copy).second) << "two index lines name " << copy;
      EXPECT_TRUE(box.ReadFile("memo/" + copy) == box.ReadFile(source))
          << copy << " does not hold " << source;
    }
    EXPECT_EQ(lines, 2 - int(a_refused) - int(b_refused)) << index;
  }
}

// The memo index ends near a page of a full disk: its line can be written
// only in part, and must then not be left behind as a broken button.
TEST(MemoAppend, FullDiskLeavesTheIndexAsItWas) {
  Sandbox box;
  SmallDisk disk(box.Path("memo"), 64);
  HX_SKIP_UNLESS_MOUNTED(disk);
  box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
  const std::string old_index = ".Memo\r\n" + std::string(4096 - 10, '-') + "\r\n\x1a";
  box.WriteFile("memo/memo.hpt", old_index);
  disk.Fill();
  box.WriteFile("DOC/EMPTY.TXT", "");
  Store store(box, "EMPTY.TXT");
  ASSERT_TRUE(store.AnswerChoice());
  store.AcceptKeyword();
  EXPECT_TRUE(store.Finish("Failed to copy indes file."));
  const std::string now = box.ReadFile("memo/memo.hpt");
  EXPECT_TRUE(now == old_index) << "the index ends in [" << Tail(now) << "]";
  // The copy the index could not name is gone with it.
  EXPECT_EQ(MemoCopies(box), "");
}

TEST(MemoAppend, ReadErrorDuringTheCopyLeavesNoCopy) {
  Sandbox box;
  box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
  box.WriteFile("memo/memo.hpt", ".Memo\r\n");
  box.MakeDir("DOC");
  // A regular file whose first byte cannot be read: the reader's own memory
  // at address 0.
  std::filesystem::create_symlink("/proc/self/mem", box.Path("DOC/MEM.TXT"));
  Store store(box, "MEM.TXT");
  ASSERT_TRUE(store.AnswerChoice());
  store.AcceptKeyword();
  EXPECT_TRUE(store.Finish("Error while reading"));
  EXPECT_EQ(box.ReadFile("memo/memo.hpt"), ".Memo\r\n");
  EXPECT_EQ(MemoCopies(box), "");
}

TEST(MemoAppend, FullDiskDuringTheCopyLeavesNoCopy) {
  Sandbox box;
  SmallDisk disk(box.Path("memo"), 64);
  HX_SKIP_UNLESS_MOUNTED(disk);
  box.WriteFile("hxnav.ini", "hxplus=\\memo\\memo.hpt\r\n");
  box.WriteFile("memo/memo.hpt", ".Memo\r\n");
  disk.Fill();
  const std::string big = ".Big\r\n" + std::string(200000, 'b') + "\r\n";
  box.WriteFile("DOC/BIG.TXT", big);
  Store store(box, "BIG.TXT");
  ASSERT_TRUE(store.AnswerChoice());
  store.AcceptKeyword();
  EXPECT_TRUE(store.Finish("Error while writing"));
  EXPECT_EQ(box.ReadFile("memo/memo.hpt"), ".Memo\r\n");
  EXPECT_EQ(MemoCopies(box), "");
  EXPECT_TRUE(box.ReadFile("DOC/BIG.TXT") == big);
}

}  // namespace
}  // namespace hx::test
