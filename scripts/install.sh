#!/usr/bin/env bash
# Builds the programs (Release, stripped) and installs them with their manual
# pages under a prefix, ~/.local unless one is given: works on a fresh clone.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="${1:-$HOME/.local}"
bash scripts/deps.sh cmake g++ make pkg-config libutf8proc-dev
cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DHX_TESTS=OFF >/dev/null
echo "Building the programs..."
# The compiler's output goes to a log, shown only when the build fails.
if ! cmake --build build-install -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    >build-install/build.log 2>&1; then
  tail -n 40 build-install/build.log >&2
  exit 1
fi
cmake --install build-install --prefix "$prefix" --strip >/dev/null
echo "Installed hxnav and the other programs in $prefix/bin."
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "Add $prefix/bin to PATH, for example: echo 'export PATH=\"$prefix/bin:\$PATH\"' >> ~/.bashrc" ;;
esac
