#!/usr/bin/env bash
# Fails on an include against the layering of docs/layout.md: a library of
# common/ that includes a header of a library after it in the order below, a
# library source that includes a program's file, or a program folder that
# includes another program folder's files. Test files (a name with "test")
# may include tests/; fuzz/ and tests/ themselves may include what they test.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(text terminal dos app hypertext)

declare -A rank owner
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
for header in $(git ls-files 'common/*/*.h'); do
  folder=${header#common/}
  owner[$(basename "$header")]=${folder%%/*}
done
programs=" $(git ls-files '*/CMakeLists.txt' | xargs grep -l '^hx_folder(' | xargs -n1 dirname | tr '\n' ' ') "

# The library of an include as written ("x.h", "common/x.h" or
# "common/lib/x.h"), or nothing when it is no header of common/.
library_of() {
  local name=$1
  case $name in
    common/*/*) name=${name#common/}; [ -n "${rank[${name%%/*}]+set}" ] && echo "${name%%/*}";;
    common/*) echo "${owner[${name#common/}]:-}";;
    */*) ;;
    *) echo "${owner[$name]:-}";;
  esac
}

status=0
fail() { echo "$1: includes \"$2\": $3" >&2; status=1; }
while IFS= read -r -d '' file; do
  top=${file%%/*}
  lib=
  if [ "$top" = common ]; then
    lib=${file#common/}
    lib=${lib%%/*}
    if [ -z "${rank[$lib]+set}" ]; then
      echo "$file: in no library folder of common/ (see docs/layout.md)" >&2
      status=1
      continue
    fi
  elif [[ $programs != *" $top "* ]]; then
    continue
  fi
  while IFS= read -r include; do
    included_top=${include%%/*}
    [ "$included_top" = tests ] && [[ $(basename "$file") == *test* ]] && continue
    target=$(library_of "$include")
    if [ -n "$lib" ]; then
      if [ -z "$target" ]; then
        fail "$file" "$include" "no header of common/"
      elif [ "${rank[$target]}" -gt "${rank[$lib]}" ]; then
        fail "$file" "$include" "$lib may not include $target, which sits on it"
      fi
    elif [ -z "$target" ] && [ "$included_top" != "$top" ]; then
      fail "$file" "$include" "another program folder's file"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
exit $status
