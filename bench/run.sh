#!/usr/bin/env bash
# Builds a release build and measures every program against the tool a user
# would run instead, on Shift-JIS data made from Debian's Japanese manual
# pages, then at scale; prints the tables and writes bench/RESULTS.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake g++ make manpages-ja less findutils grep coreutils time
command -v python3 >/dev/null || bash scripts/deps.sh python3
command -v rg >/dev/null || bash scripts/deps.sh ripgrep
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DHX_TESTS=OFF >/dev/null
cmake --build build-release -j 6 >/dev/null
work="$PWD/bench/work"
if [ ! -f "$work/.made" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  python3 bench/make_data.py "$work"
  touch "$work/.made"
fi
export HX_BENCH_RUNS="${HX_BENCH_RUNS:-7}"
python3 bench/bench.py build-release/bin "$work"
# The same at scale (10 MB to 1 GB, 100,000 files); the data is cached in
# $work/scale and the tables are added to bench/RESULTS.md.
python3 bench/scale.py build-release/bin "$work"
