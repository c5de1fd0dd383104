#!/usr/bin/env bash
# Checks the includes against the layering of common/, then builds everything
# and runs every test twice: a normal build, and one with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails.
# Then runs the tests of the programs' threads (hxfk's scan pool, hxtree's
# lister) under ThreadSanitizer, building only what they need, and builds the
# fuzz targets with clang and runs each once on its seeds.
# Each pass turns the tests on, whatever an earlier run.sh left in the build
# folder's cache, and a pass that finds no test to run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake g++ make pkg-config libgtest-dev libgmock-dev libvterm-dev \
  libutf8proc-dev vim nano man-db clang libclang-rt-dev time util-linux python3 manpages-ja
# The browser the web site tests read hxweb's site in; where it cannot be
# had, those tests skip and say so.
bash scripts/deps.sh chromium chromium-driver python3-selenium fonts-noto-cjk ||
  echo "headless Chromium is not installed: the browser tests of hxweb will be skipped" >&2
jobs=$(nproc)

# The includes between common/'s libraries and the program folders.
bash scripts/check_layers.sh
# Every tracked C++ file as clang-format 14 writes it.
bash scripts/check_format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHX_TESTS=ON -DHX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --no-tests=error --output-on-failure -j "$jobs" --timeout 300)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHX_SANITIZE=ON -DHX_TESTS=ON -DHX_WERROR=ON \
  >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --no-tests=error --output-on-failure -j "$jobs" --timeout 300)

# A data race is reported and ends the program, so its test fails.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHX_TSAN=ON -DHX_TESTS=ON \
  -DHX_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target hxfk hxtree hx_keyword_finder_test hx_dir_tree_test
(cd build-tsan && ctest --no-tests=error --output-on-failure -j "$jobs" --timeout 300 \
  -R '^(HxfkRun\.CtrlC|HxfkBatch\..*Thread|DepthFirstWalk\.|HxtreeProgram\.ManyThreads)')

CXX=clang++ cmake -S . -B build-fuzz \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHX_TESTS=OFF -DHX_SANITIZE=ON -DHX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
(cd build-fuzz && ctest --no-tests=error --output-on-failure -j "$jobs" --timeout 120)
