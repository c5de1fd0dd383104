#!/usr/bin/env bash
# Builds the programs and starts the viewer on the sample hypertext, in a
# sandbox copy under build/sandbox: HXDRIVES, HXNAV and HOME point there, so
# nothing outside it is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake g++ make pkg-config libutf8proc-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHX_TESTS=OFF >/dev/null
# The first build takes a while: show how far it is, on one line.
echo "Building the programs..."
cmake --build build -j "$(nproc)" | while IFS= read -r line; do
  case $line in "["*"%]"*) printf '\r%s' "${line%%]*}]" ;; esac
done
echo
sandbox="$PWD/build/sandbox"
rm -rf "$sandbox"
mkdir -p "$sandbox"
if [ -d samples ]; then cp -R samples/. "$sandbox/"; fi
export HXDRIVES="C=$sandbox" HOME="$sandbox" HXNAV="$sandbox/hxnav.ini"
export PATH="$PWD/build/bin:$PATH"
cd "$sandbox"
# hxnav started here holds the session: ESC goes back to the page before,
# ESC on the start page or Ctrl+X ends the tour.
unset HXSESSION
exec hxnav start.hpt
