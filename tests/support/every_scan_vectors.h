// Runs a check once with each kind of vector scan the processor has, so the
// narrower paths are tested on machines that would never pick them.
#pragma once

#include <gtest/gtest.h>

#include "scan_vectors.h"

namespace hx::test {

template <typename Check>
void WithEveryScanVectors(Check check) {
  for (const ScanVectors vectors : SupportedScanVectors()) {
    SetScanVectorsForTesting(vectors);
    SCOPED_TRACE(testing::Message() << "vector kind " << static_cast<int>(vectors));
    check();
  }
  SetScanVectorsForTesting(SupportedScanVectors().back());
}

}  // namespace hx::test
