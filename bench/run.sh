#!/usr/bin/env bash
# Builds a release build and measures every program against the tool a user
# would run instead, on Shift-JIS data made from Debian's Japanese manual
# pages, then at scale, then Shift-JIS speed against the programs of a base
# commit (the argument; by default the last commit before UTF-8 support);
# prints the tables and writes bench/RESULTS.md.
# Usage: bash bench/run.sh [BASE_COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake g++ make manpages-ja less findutils grep coreutils time util-linux
command -v python3 >/dev/null || bash scripts/deps.sh python3
command -v rg >/dev/null || bash scripts/deps.sh ripgrep
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DHX_TESTS=OFF >/dev/null
cmake --build build-release -j 4 >/dev/null
work="$PWD/bench/work"
# The data is built once and never removed here: bench/work may be a link to
# data cached elsewhere, and a folder begun by an interrupted build is built
# over (every file is written whole again).
if [ ! -f "$work/.made" ]; then
  if [ -L "$work" ]; then
    echo "bench/work links to a folder without its .made marker; not writing into it" >&2
    exit 1
  fi
  mkdir -p "$work"
  python3 bench/make_data.py "$work"
  touch "$work/.made"
fi
export HX_BENCH_RUNS="${HX_BENCH_RUNS:-7}"
python3 bench/bench.py build-release/bin "$work"
# The same at scale (10 MB to 1 GB, 100,000 files); the data is cached in
# $work/scale and the tables are added to bench/RESULTS.md.
python3 bench/scale.py build-release/bin "$work"
# Shift-JIS before and after UTF-8 support: the base commit's programs are
# built in build-base/ and timed in turn with the current ones.
python3 bench/sjis_compare.py build-release/bin "$work" "${1:-}"
# hxweb's export beside hxtl and hxlink on the same hypertexts.
python3 bench/web_bench.py build-release/bin "$work"
