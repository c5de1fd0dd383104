#!/usr/bin/env bash
# Builds the Debian package of hx in build-package/ (the ten programs, a
# stripped Release build, their manual pages, the README and the sample
# hypertext) and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake g++ make pkg-config libutf8proc-dev
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DHX_TESTS=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/hx_*.deb
