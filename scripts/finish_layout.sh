#!/usr/bin/env bash
# Run once, when every branch has landed: the includes of common/'s headers
# spelt "common/x.h" become "x.h", the build's link for that spelling goes,
# every tracked C++ file is formatted with clang-format 14, and the format
# check joins the test command. Then this script removes itself: build, run
# the tests and commit what it leaves.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang-format-14
git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 sed -i -E 's|^#include "common/([A-Za-z0-9_]+\.h)"|#include "\1"|'
perl -0pi -e 's/  # The spelling "common\/x\.h".*?# end of the spelling "common\/x\.h"\n//s' \
  common/CMakeLists.txt
perl -0pi -e 's/\nThe older spelling .*? none left\.\n//s' docs/layout.md
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format-14 -i
perl -0pi -e 's/(bash scripts\/check_layers\.sh\n)/$1# Every tracked C++ file as clang-format 14 writes it.\nbash scripts\/check_format.sh\n/' \
  scripts/test.sh
if grep -rq --include='*.cpp' --include='*.h' '^#include "common/' $(git ls-files '*.cpp' '*.h'); then
  echo "an include still spells common/:" >&2
  grep -n '^#include "common/' $(git ls-files '*.cpp' '*.h') >&2
  exit 1
fi
git rm -q scripts/finish_layout.sh
