// Which vector instructions the byte scans use: the widest the processor
// has, unless narrowed, so that tests run every path on any machine.
#pragma once

#include <vector>

namespace hx {

/// kAvx2 stands for AVX2 with POPCNT, BMI1 and BMI2.
enum class ScanVectors { kPlain, kSse2, kAvx2 };

/// The widest kind the processor runs, or the narrower one set for testing.
ScanVectors CurrentScanVectors();
/// Every kind this processor runs, narrowest first.
std::vector<ScanVectors> SupportedScanVectors();
/// Makes the scans use `vectors` (one of SupportedScanVectors()).
void SetScanVectorsForTesting(ScanVectors vectors);

}  // namespace hx
