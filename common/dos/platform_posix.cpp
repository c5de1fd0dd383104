// Program entry: locale and the command-line words in DOS form.
#include "platform.h"

#include <malloc.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <thread>

#include "dos_path.h"
#include "encoding.h"
#include "session.h"

namespace hx {
namespace {

size_t CountComponents(const std::string& path) {
  size_t count = 0;
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i] != '/' && (i == 0 || path[i - 1] == '/')) ++count;
  return count;
}

}  // namespace

std::string EntryWordToDos(const std::string& host_word) {
  // One component ("/s", "/W20") is an option, never a path.
  struct stat st;
  if (!host_word.empty() && host_word[0] == '/' && CountComponents(host_word) >= 2 &&
      stat(host_word.c_str(), &st) == 0) {
    std::optional<std::string> dos = HostToDosPath(host_word);
    if (dos) return *dos;
  }
  return FromHostEncoding(host_word);
}

std::vector<std::string> PlatformStart(int argc, char** argv) {
  setlocale(LC_ALL, "");
  TellSessionAtExit();
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(EntryWordToDos(argv[i]));
  return words;
}

void ShareMemoryPools(int pools) { mallopt(M_ARENA_MAX, pools); }

// ThreadSanitizer takes file numbers as one table's: the same number opened
// in two tables would look like a race, so under it the threads share one.
#if defined(__SANITIZE_THREAD__)
#define HX_ONE_FILE_TABLE 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HX_ONE_FILE_TABLE 1
#endif
#endif

void UseOwnFileTable() {
#ifndef HX_ONE_FILE_TABLE
  unshare(CLONE_FILES);  // on failure the shared table serves
#endif
}

int UsableCores() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    if (const int count = CPU_COUNT(&mask); count > 0) return count;
  }
  // A mask too small for the machine's cores: what the system reports.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace hx
