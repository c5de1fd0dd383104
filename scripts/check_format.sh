#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format 14 makes of it
# under .clang-format, naming each such file. To format them all:
#   git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 -i
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang-format-14
# clang-format exits non-zero on the first unformatted file; its messages,
# one "FILE:LINE:COLUMN: error: ..." per place, name them all.
report=$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 clang-format-14 --style=file --dry-run -Werror 2>&1 || true)
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  <<<"$report" | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not formatted (clang-format-14 -i FILE formats one):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
  exit 1
fi
if grep -q 'error:' <<<"$report"; then
  echo "$report" >&2
  exit 1
fi
