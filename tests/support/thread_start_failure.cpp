// Preloaded into a program under test, makes thread starts fail as on a
// system out of threads: the first HX_TEST_THREAD_STARTS starts (0 when
// unset) go through, every later one fails with EAGAIN and says so on
// standard error, so that a test knows the failure was met.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

long AllowedStarts() {
  const char* value = std::getenv("HX_TEST_THREAD_STARTS");
  return value != nullptr ? std::atol(value) : 0;
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*run)(void*), void* argument) {
  static std::atomic<long> left{AllowedStarts()};
  if (left.fetch_sub(1) <= 0) {
    static const char kSaid[] = "thread start refused\n";
    if (write(STDERR_FILENO, kSaid, sizeof kSaid - 1) < 0) {
      // Nothing to do: the refusal stands either way.
    }
    return EAGAIN;
  }
  static const auto real = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
  return real(thread, attributes, run, argument);
}
