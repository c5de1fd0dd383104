#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dos_file.h"
#include "dos_path.h"
#include "tests/support/sandbox.h"

namespace hx {
namespace {

class DosFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.WriteFile("DIR/b.txt", "12345");
    sandbox_.WriteFile("DIR/A.HPT", "x");
    sandbox_.WriteFile("DIR/.hidden", "");
    sandbox_.WriteFile("DIR/ro.txt", "r");
    chmod(sandbox_.Path("DIR/ro.txt").c_str(), 0444);
    sandbox_.MakeDir("DIR/SUB");
    sandbox_.MakeDir("DIR/.hdir");
    symlink(sandbox_.Path("DIR/SUB").c_str(), sandbox_.Path("DIR/dirlink").c_str());
    symlink(sandbox_.Path("DIR/b.txt").c_str(), sandbox_.Path("DIR/filelink").c_str());
  }

  // "name:attributes:size," for every entry found.
  std::string Find(const std::string& pattern, uint8_t mask,
                   DosFinder::Detail detail = DosFinder::Detail::kWithTimes) {
    DosFinder finder(detail);
    DosDirEntry e;
    std::string out;
    for (bool ok = finder.First(pattern, mask, &e); ok; ok = finder.Next(&e))
      out += e.name + ":" + std::to_string(e.attributes) + ":" + std::to_string(e.size) + ",";
    return out;
  }

  // "name," for every file found.
  std::string Names(const std::string& pattern, DosFinder::Detail detail) {
    DosFinder finder(detail);
    DosDirEntry e;
    std::string out;
    for (bool ok = finder.First(pattern, 0, &e); ok; ok = finder.Next(&e)) out += e.name + ",";
    return out;
  }

  test::Sandbox sandbox_;
  test::SandboxProcessEnv env_{sandbox_};
};

TEST_F(DosFinderTest, PlainFilesOnlyWithoutMaskBits) {
  bool root = geteuid() == 0;  // root may write anything: no read-only bit then
  std::string ro = root ? "ro.txt:0:1," : "ro.txt:1:1,";
  // A link to a directory is a directory: it needs the directory bit.
  EXPECT_EQ(Find("C:\\DIR\\*.*", 0), "A.HPT:0:1,b.txt:0:5,filelink:0:5," + ro);
}

TEST_F(DosFinderTest, FileNamesAloneAreTheFilesInNameOrder) {
  symlink(sandbox_.Path("DIR/gone").c_str(), sandbox_.Path("DIR/dangling").c_str());
  for (int i = 0; i < 40; ++i)
    sandbox_.WriteFile("DIR/MANY/F" + std::to_string(i % 7) + "_" + std::to_string(i) + ".TXT",
                       "x");
  const DosFinder::Detail names = DosFinder::Detail::kFileNames;
  // No directory, not even a link to one, whatever the mask; a link that
  // leads nowhere is a file, as with every other detail; no size, no
  // read-only bit.
  for (uint8_t mask : {uint8_t{0}, kAttrReadOnly, kAttrDirectory}) {
    EXPECT_EQ(Find("C:\\DIR\\*.*", mask, names),
              "A.HPT:0:0,b.txt:0:0,dangling:0:0,filelink:0:0,ro.txt:0:0,");
  }
  EXPECT_EQ(Find("C:\\DIR\\.*", kAttrHidden, names), ".hidden:2:0,");
  EXPECT_EQ(Find("C:\\DIR\\?.*", 0, names), "A.HPT:0:0,b.txt:0:0,");
  // The order is the one the other details give, however the folder holds
  // its entries.
  const std::string many = "C:\\DIR\\MANY\\F?_*.TXT";
  const std::string found = Names(many, names);
  EXPECT_EQ(found, Names(many, DosFinder::Detail::kWithTimes));
  EXPECT_EQ(std::count(found.begin(), found.end(), ','), 40);
}

TEST_F(DosFinderTest, FileNamesComeInByteOrderAndAsTheFolderIsRead) {
  // Enough names for the order to be made by bytes, not by comparisons:
  // names that begin other names, names that differ in case only, Shift-JIS
  // names, names in their DOS form (escapes), long shared beginnings, and
  // names that agree on their first 8 bytes and differ after them.
  std::vector<std::string> host = {
      "A",    "AB",     "ABC",      "a", "ab", "B.TXT",    "b.txt",     "表.txt",    "表示.txt",
      "日本", "한.txt", "\xff.txt", "~", "0",  "12345678", "12345678b", "12345678a", "123456789"};
  for (int i = 0; i < 150; ++i)
    host.push_back(std::string(i % 3 == 0 ? "same-long-start-" : "S") +
                   std::to_string(i * 7919 % 1000));
  for (const std::string& name : host) sandbox_.WriteFile("DIR/ORDER/" + name, "x");
  DosFinder finder(DosFinder::Detail::kFileNames);
  std::vector<std::string> read;
  auto each_read = [&](std::string_view name, uint32_t read_index) {
    EXPECT_EQ(read_index, read.size());
    read.emplace_back(name);
  };
  std::vector<std::string> found;
  DosDirEntry e;
  for (bool ok = finder.First("C:\\DIR\\ORDER\\*.*", 0, &e, each_read); ok; ok = finder.Next(&e)) {
    ASSERT_LT(finder.ReadIndex(), read.size());
    EXPECT_EQ(read[finder.ReadIndex()], e.name);
    found.push_back(e.name);
  }
  ASSERT_EQ(found.size(), host.size());
  std::vector<std::string> sorted = read;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(found, sorted);
  EXPECT_NE(std::find(found.begin(), found.end(), test::Sjis("表") + ".txt"), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), "&#xDCFF;.txt"), found.end());
}

// A folder long enough that its names are put in order in parts on several
// threads: parts of every size, names that begin others, and one beginning
// most names share, come out in one order.
TEST_F(DosFinderTest, ALongFolderSortsInPartsIntoOneOrder) {
  std::vector<std::string> host;
  for (int i = 0; i < 30000; ++i) host.push_back("N" + std::to_string(i * 7919 % 30011));
  for (int i = 0; i < 12000; ++i)
    host.push_back(std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i * 31 % 997) +
                   (i % 5 == 0 ? ".TXT" : ""));
  std::sort(host.begin(), host.end());
  host.erase(std::unique(host.begin(), host.end()), host.end());
  for (const std::string& name : host) sandbox_.WriteFile("DIR/LONG/" + name, "");
  DosFinder finder(DosFinder::Detail::kFileNames);
  std::vector<std::string> found;
  DosDirEntry e;
  for (bool ok = finder.First("C:\\DIR\\LONG\\*.*", 0, &e); ok; ok = finder.Next(&e))
    found.push_back(e.name);
  EXPECT_EQ(found, host);
}

// Many names that share a long beginning (a host name of 240 bytes that
// are no UTF-8 takes some 1,900 bytes in its DOS form) are put in order on
// a thread with a small stack.
TEST_F(DosFinderTest, ManyNamesWithALongSharedBeginningSortOnASmallStack) {
  const std::string shared(240, '\xff');
  for (int i = 0; i < 40; ++i) {
    const std::string tail = std::to_string(1000 + i * 37 % 40);
    sandbox_.WriteFile("DIR/DEEP/" + shared + tail, "x");
  }
  struct Run {
    std::vector<std::string> found;
  } run;
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 512 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* arg) -> void* {
                  auto* run = static_cast<Run*>(arg);
                  DosFinder finder(DosFinder::Detail::kFileNames);
                  DosDirEntry e;
                  for (bool ok = finder.First("C:\\DIR\\DEEP\\*.*", 0, &e); ok;
                       ok = finder.Next(&e))
                    run->found.push_back(e.name);
                  return nullptr;
                },
                &run),
            0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(run.found.size(), 40u);
  std::vector<std::string> sorted = run.found;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(run.found, sorted);
  EXPECT_TRUE(run.found.front().starts_with("&#xDCFF;&#xDCFF;")) << run.found.front();
}

TEST_F(DosFinderTest, FoundFilesOpenThroughTheFolderAsByTheirPaths) {
  sandbox_.WriteFile("DIR/OPEN/plain.txt", "plain");
  sandbox_.WriteFile("DIR/OPEN/表.txt", "sjis");
  sandbox_.WriteFile("DIR/OPEN/\xff.txt", "escaped");
  sandbox_.WriteFile("DIR/OPEN/moved.txt", "moved");
  sandbox_.WriteFile("DIR/OPEN/gone.txt", "gone");
  ASSERT_EQ(mkfifo(sandbox_.Path("DIR/OPEN/fifo.txt").c_str(), 0600), 0);
  DosFinder finder(DosFinder::Detail::kFileNames);
  std::vector<std::string> names;
  DosDirEntry e;
  for (bool ok = finder.First("C:\\DIR\\OPEN\\*.txt", 0, &e); ok; ok = finder.Next(&e))
    names.push_back(e.name);
  ASSERT_EQ(names.size(), 6u);
  // Renamed to another case after the listing: found by the case-blind
  // path; deleted: not found, as by the path.
  ASSERT_EQ(rename(sandbox_.Path("DIR/OPEN/moved.txt").c_str(),
                   sandbox_.Path("DIR/OPEN/MOVED.TXT").c_str()),
            0);
  ASSERT_EQ(unlink(sandbox_.Path("DIR/OPEN/gone.txt").c_str()), 0);
  const std::map<std::string, std::string> expected = {
      {"plain.txt", "plain"}, {test::Sjis("表") + ".txt", "sjis"}, {"&#xDCFF;.txt", "escaped"},
      {"moved.txt", "moved"}, {"gone.txt", "not found"},           {"fifo.txt", "not regular"}};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = "C:\\DIR\\OPEN\\" + name;
    DosFile found, by_path;
    long size = 0, path_size = 0;
    const DosFile::ReadOpen how = found.OpenFound(finder, name, path, &size);
    EXPECT_EQ(how, by_path.OpenRegular(path, &path_size));
    std::string data = how == DosFile::ReadOpen::kNotFound         ? "not found"
                       : how == DosFile::ReadOpen::kNotRegularFile ? "not regular"
                                                                   : "";
    if (how == DosFile::ReadOpen::kOpened) {
      EXPECT_EQ(size, path_size);
      ASSERT_TRUE(ReadToEnd(found, &data));
    }
    ASSERT_TRUE(expected.count(name));
    EXPECT_EQ(data, expected.at(name));
  }
}

TEST_F(DosFinderTest, MaskBitsAddHiddenAndDirectories) {
  EXPECT_EQ(Find("C:\\DIR\\*.*", kAttrDirectory),
            ".:16:0,..:16:0,A.HPT:0:1,SUB:16:0,b.txt:0:5,dirlink:16:0,filelink:0:5," +
                std::string(geteuid() == 0 ? "ro.txt:0:1," : "ro.txt:1:1,"));
  // A hidden directory needs both bits.
  EXPECT_EQ(Find("C:\\DIR\\.*", kAttrHidden), ".hidden:2:0,");
  EXPECT_EQ(Find("C:\\DIR\\.*", kAttrHidden | kAttrDirectory), ".hdir:18:0,.hidden:2:0,");
}

TEST_F(DosFinderTest, LinksStandForTheirTargets) {
  symlink(sandbox_.Path("DIR/gone").c_str(), sandbox_.Path("DIR/SUB/dangling").c_str());
  symlink(sandbox_.Path("DIR/SUB").c_str(), sandbox_.Path("DIR/SUB/self").c_str());
  std::string out;
  DosFinder finder;
  DosDirEntry e;
  for (const char* pattern : {"C:\\DIR\\*link", "C:\\DIR\\b.txt", "C:\\DIR\\SUB\\*.*"}) {
    for (bool ok = finder.First(pattern, kAttrDirectory, &e); ok; ok = finder.Next(&e)) {
      if (e.name == "." || e.name == "..") continue;
      out += e.name + ":" + std::to_string(e.attributes) + ":" + std::to_string(e.size) +
             (e.is_link ? ":link," : ",");
    }
  }
  EXPECT_EQ(out, "dirlink:16:0:link,filelink:0:5:link,b.txt:0:5,dangling:0:0:link,self:16:0:link,");
}

// "name:attributes:size[:link]," for every entry `finder` finds, its first
// one given.
std::string Listed(DosFinder& finder, bool found, DosDirEntry& e) {
  std::string out;
  for (; found; found = finder.Next(&e))
    out += e.name + ":" + std::to_string(e.attributes) + ":" + std::to_string(e.size) +
           (e.is_link ? ":link," : ",");
  return out;
}

TEST_F(DosFinderTest, DirectoriesWithoutTimesAreFoundAlike) {
  symlink(sandbox_.Path("DIR/gone").c_str(), sandbox_.Path("DIR/dangling").c_str());
  for (uint8_t mask : {0, int{kAttrDirectory}, int{kAttrHidden}, kAttrHidden | kAttrDirectory}) {
    for (const char* pattern : {"C:\\DIR\\*.*", "C:\\DIR\\.*", "C:\\*.*", "C:\\DIR\\SUB\\*.*"}) {
      SCOPED_TRACE(std::string(pattern) + " mask " + std::to_string(mask));
      DosFinder full, light(DosFinder::Detail::kNoDirectoryTimes);
      DosDirEntry a, b;
      bool found_full = full.First(pattern, mask, &a);
      bool found_light = light.First(pattern, mask, &b);
      EXPECT_EQ(Listed(light, found_light, b), Listed(full, found_full, a));
    }
  }
  DosFinder light(DosFinder::Detail::kNoDirectoryTimes);
  DosDirEntry e;
  ASSERT_TRUE(light.First("C:\\DIR\\SUB", kAttrDirectory, &e));
  EXPECT_EQ(e.mtime, 0);
  DosFinder full;
  ASSERT_TRUE(full.First("C:\\DIR\\SUB", kAttrDirectory, &e));
  EXPECT_NE(e.mtime, 0);
}

TEST_F(DosFinderTest, FirstBelowOpensASubdirectoryTheParentFound) {
  sandbox_.WriteFile("DIR/表/inner.txt", "abc");
  sandbox_.WriteFile("DIR/SUB/deep.txt", "12");
  DosFinder parent;
  DosDirEntry e;
  ASSERT_TRUE(parent.First("C:\\DIR\\*.*", kAttrDirectory, &e));
  DosFinder child;
  EXPECT_EQ(Listed(child, child.FirstBelow(parent, test::Sjis("表"), "*.*", kAttrDirectory, &e), e),
            ".:16:0,..:16:0,inner.txt:0:3,");
  EXPECT_EQ(Listed(child, child.FirstBelow(parent, "SUB", "*.TXT", 0, &e), e), "deep.txt:0:2,");
  // A grandchild goes through the child's own search.
  DosFinder grandchild;
  EXPECT_FALSE(grandchild.FirstBelow(child, "deep.txt", "*.*", 0xFF, &e));
  // Only directories the parent returned: not a file, a name it never saw,
  // nor one its mask left out.
  EXPECT_FALSE(child.FirstBelow(parent, "b.txt", "*.*", 0xFF, &e));
  EXPECT_FALSE(child.FirstBelow(parent, "NOWHERE", "*.*", 0xFF, &e));
  DosFinder files_only;
  ASSERT_TRUE(files_only.First("C:\\DIR\\*.*", 0, &e));
  EXPECT_FALSE(child.FirstBelow(files_only, "SUB", "*.*", 0xFF, &e));
}

TEST_F(DosFinderTest, PatternsAreBlindToCase) {
  EXPECT_EQ(Find("c:\\dir\\*.hpt", 0), "A.HPT:0:1,");
  EXPECT_EQ(Find("C:\\DIR\\B.*", 0), "b.txt:0:5,");
  EXPECT_EQ(Find("C:\\DIR\\*.none", 0), "");
  EXPECT_EQ(Find("C:\\MISSING\\*.*", 0xFF), "");
}

TEST_F(DosFinderTest, RelativePatternsAndTheDriveRoot) {
  ASSERT_TRUE(DosChangeDirectory("\\DIR"));
  EXPECT_EQ(Find("*.hpt", 0), "A.HPT:0:1,");
  EXPECT_EQ(Find("C:*.hpt", 0), "A.HPT:0:1,");
  EXPECT_EQ(Find("SUB\\*.*", kAttrDirectory), ".:16:0,..:16:0,");
  // No "." and ".." at a drive's root.
  EXPECT_EQ(Find("C:\\*.*", kAttrDirectory), "DIR:16:0,");
}

TEST_F(DosFinderTest, NamesComeBackInShiftJis) {
  sandbox_.WriteFile("DIR/SUB/表.txt", "");
  EXPECT_EQ(Find("C:\\DIR\\SUB\\*.txt", 0), test::Sjis("表") + ".txt:0:0,");
  EXPECT_EQ(Find("C:\\DIR\\SUB\\?.TXT", 0), test::Sjis("表") + ".txt:0:0,");
}

// A name CP932 cannot hold is listed in its DOS form, and that form opens,
// renames and deletes the host file.
TEST_F(DosFinderTest, NamesCp932CannotHoldAreListedAndReachable) {
  sandbox_.WriteFile("DIR/SUB/\xff.txt", "stray");  // no UTF-8
  sandbox_.WriteFile("DIR/SUB/한.txt", "hangul");
  EXPECT_EQ(Find("C:\\DIR\\SUB\\*.txt", 0), "&#xD55C;.txt:0:6,&#xDCFF;.txt:0:5,");
  std::string data;
  ASSERT_TRUE(ReadWholeFile("C:\\DIR\\SUB\\&#xDCFF;.TXT", &data, 100));
  EXPECT_EQ(data, "stray");
  ASSERT_TRUE(DosRename("C:\\DIR\\SUB\\&#xD55C;.txt", "C:\\DIR\\&#xD55C;&#xAD6D;.txt"));
  EXPECT_EQ(sandbox_.ReadFile("DIR/한국.txt"), "hangul");
  EXPECT_TRUE(DosDelete("C:\\DIR\\SUB\\&#xDCFF;.txt"));
  EXPECT_FALSE(sandbox_.Exists("DIR/SUB/\xff.txt"));
}

TEST_F(DosFinderTest, AttributesRenameDelete) {
  EXPECT_EQ(DosGetAttributes("C:\\DIR\\SUB"), kAttrDirectory);
  EXPECT_EQ(DosGetAttributes("C:\\DIR\\nothing"), -1);
  EXPECT_TRUE(DosIsDirectory("c:\\dir"));
  EXPECT_FALSE(DosIsDirectory("C:\\DIR\\b.txt"));
  // Rename refuses to overwrite, as on DOS.
  EXPECT_FALSE(DosRename("C:\\DIR\\b.txt", "C:\\DIR\\A.HPT"));
  EXPECT_EQ(sandbox_.ReadFile("DIR/A.HPT"), "x");
  ASSERT_TRUE(DosRename("C:\\DIR\\b.txt", "C:\\DIR\\SUB\\moved.txt"));
  EXPECT_EQ(sandbox_.ReadFile("DIR/SUB/moved.txt"), "12345");
  EXPECT_FALSE(DosDelete("C:\\DIR\\SUB"));
  EXPECT_TRUE(DosDelete("C:\\DIR\\SUB\\MOVED.TXT"));
  EXPECT_FALSE(sandbox_.Exists("DIR/SUB/moved.txt"));
  EXPECT_FALSE(DosDelete("C:\\DIR\\SUB\\MOVED.TXT"));
  ASSERT_TRUE(DosMakeDirectory("C:\\DIR\\NEW"));
  EXPECT_FALSE(DosMakeDirectory("C:\\DIR\\NEW"));
  EXPECT_TRUE(DosRemoveDirectory("C:\\DIR\\new"));
  EXPECT_FALSE(sandbox_.Exists("DIR/NEW"));
}

}  // namespace
}  // namespace hx

namespace hx {
namespace {

TEST_F(DosFinderTest, ListedEntryByEntryWithTheirKinds) {
  symlink(sandbox_.Path("nowhere").c_str(), sandbox_.Path("DIR/broken").c_str());
  sandbox_.WriteFile("DIR/\xC3\xA9t\xC3\xA9.txt", "");  // no CP932 form: its DOS form
  std::map<std::string, std::string> seen;
  ASSERT_TRUE(DosListDirectory("C:\\DIR", [&](const DosListedEntry& entry) {
    seen[std::string(entry.name)] =
        std::string(entry.is_directory ? "dir" : "file") + (entry.is_link ? " link" : "");
    return true;
  }));
  EXPECT_EQ(seen, (std::map<std::string, std::string>{{".hdir", "dir"},
                                                      {".hidden", "file"},
                                                      {"A.HPT", "file"},
                                                      {"SUB", "dir"},
                                                      {"b.txt", "file"},
                                                      {"dirlink", "dir link"},
                                                      {"filelink", "file link"},
                                                      {"ro.txt", "file"},
                                                      {"&#x00E9;t&#x00E9;.txt", "file"}}));
  // A link that leads nowhere is left out; false ends the listing at once.
  int taken = 0;
  EXPECT_TRUE(DosListDirectory("C:\\DIR", [&](const DosListedEntry&) { return ++taken < 2; }));
  EXPECT_EQ(taken, 2);
  EXPECT_FALSE(DosListDirectory("C:\\NOWHERE", [](const DosListedEntry&) { return true; }));
}

}  // namespace
}  // namespace hx
