#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 300) on its
# seed corpus. Any finding stops the run with its reproducer in fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
bash scripts/deps.sh clang libclang-rt-dev cmake make
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHX_TESTS=OFF -DHX_SANITIZE=ON -DHX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
mkdir -p fuzz/findings
status=0
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  echo "== $name ($seconds s)"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="fuzz/findings/$name-" -print_final_stats=1 "$corpus" $seeds \
       >"build-fuzz/$name.log" 2>&1; then
    echo "   FINDING: see build-fuzz/$name.log and fuzz/findings/"
    status=1
  else
    tail -n 3 "build-fuzz/$name.log" | sed 's/^/   /'
  fi
done
exit $status
