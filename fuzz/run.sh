#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 300) on its
# seed corpus, JOBS targets at once (default 6). Any finding stops that
# target with its reproducer in fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-300}
jobs=${2:-6}
bash scripts/deps.sh clang libclang-rt-dev cmake make
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHX_TESTS=OFF -DHX_SANITIZE=ON -DHX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null
mkdir -p fuzz/findings

# One target; the paths are absolute because some targets change their
# working folder to a temporary drive.
run_one() {
  local target=$1 name corpus seeds
  name=$(basename "$target")
  corpus="$root/build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$root/fuzz/findings/$name-" -print_final_stats=1 "$corpus" $seeds \
       >"$root/build-fuzz/$name.log" 2>&1; then
    echo "== $name: $(grep -m1 'stat::number_of_executed_units' "$root/build-fuzz/$name.log" | awk '{print $2}') runs, no finding"
  else
    echo "== $name: FINDING, see build-fuzz/$name.log and fuzz/findings/"
    return 1
  fi
}
export -f run_one
export root seconds
# The targets' temporary drives live in one folder of this run, removed at
# the end even when a fuzzer left without cleaning up.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
ls "$root"/build-fuzz/fuzz/fuzz_* | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
