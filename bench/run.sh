#!/usr/bin/env bash
# Builds a release build and measures every program against the tool a user
# would run instead, on Shift-JIS data made from Debian's Japanese manual
# pages; prints the table and writes bench/RESULTS.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake g++ make manpages-ja less findutils grep coreutils time
command -v python3 >/dev/null || bash scripts/deps.sh python3
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DHX_TESTS=OFF >/dev/null
cmake --build build-release -j "$(nproc)" >/dev/null
work="$PWD/bench/work"
if [ ! -f "$work/.made" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  python3 bench/make_data.py "$work"
  touch "$work/.made"
fi
python3 bench/bench.py build-release/bin "$work"
