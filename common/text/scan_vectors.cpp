#include "scan_vectors.h"

#include <atomic>

namespace hx {
namespace {

ScanVectors WidestSupported() {
#if defined(__x86_64__)
  // The AVX2 paths count and deposit bits too; every processor with AVX2
  // has the bit instructions as well, bar a few early ones.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
      __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
    return ScanVectors::kAvx2;
  return ScanVectors::kSse2;  // every x86-64 processor has SSE2
#else
  return ScanVectors::kPlain;
#endif
}

std::atomic<ScanVectors>& Chosen() {
  static std::atomic<ScanVectors> chosen{WidestSupported()};
  return chosen;
}

}  // namespace

ScanVectors CurrentScanVectors() { return Chosen().load(std::memory_order_relaxed); }

std::vector<ScanVectors> SupportedScanVectors() {
  std::vector<ScanVectors> kinds;
  for (ScanVectors kind : {ScanVectors::kPlain, ScanVectors::kSse2, ScanVectors::kAvx2})
    if (kind <= WidestSupported()) kinds.push_back(kind);
  return kinds;
}

void SetScanVectorsForTesting(ScanVectors vectors) { Chosen().store(vectors); }

}  // namespace hx
