#!/usr/bin/env bash
# Builds the programs and starts the viewer on the sample hypertext, in a
# sandbox copy under build/sandbox: HXDRIVES, HXNAV and HOME point there, so
# nothing outside it is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh cmake g++ make pkg-config libutf8proc-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHX_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
sandbox="$PWD/build/sandbox"
rm -rf "$sandbox"
mkdir -p "$sandbox"
if [ -d samples ]; then cp -R samples/. "$sandbox/"; fi
export HXDRIVES="C=$sandbox" HOME="$sandbox" HXNAV="$sandbox/hxnav.ini"
export PATH="$PWD/build/bin:$PATH"
cd "$sandbox"
# Every page opened takes the viewer's place, so ESC ends a viewer; like a
# user's own start script, start it again while the session history holds a
# page to come back to. ESC on the first page, or Ctrl+X, ends the tour.
history="${HXNAV%?}@"
hxnav start.hpt || true
while [ -s "$history" ]; do
  hxnav || break
done
