// The read floor of a search: every regular file under the folders named on
// the command line opened, read whole in 128 KiB blocks and closed, spread
// over one thread per core this process may run on. Nothing is searched:
// what any search of the same files must at least spend.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i]))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
  cpu_set_t mask;
  CPU_ZERO(&mask);
  int threads = sched_getaffinity(0, sizeof mask, &mask) == 0 ? CPU_COUNT(&mask) : 1;
  std::atomic<size_t> next{0};
  std::atomic<unsigned long long> total{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      std::vector<char> buf(128 * 1024);
      unsigned long long bytes = 0;
      for (size_t i; (i = next.fetch_add(16)) < files.size();) {
        for (size_t k = i; k < i + 16 && k < files.size(); ++k) {
          const int fd = open(files[k].c_str(), O_RDONLY);
          if (fd < 0) continue;
          for (ssize_t got; (got = read(fd, buf.data(), buf.size())) > 0;) bytes += got;
          close(fd);
        }
      }
      total += bytes;
    });
  }
  for (std::thread& worker : workers) worker.join();
  return total.load() > 0 ? 0 : 1;
}
