#!/usr/bin/env bash
# Checks that every tracked C and C++ file is laid out as .clang-format
# says, with Debian's clang-format-14 (another version may lay out some
# lines differently). Names each file that disagrees; exits 1 if any does.
# The tests' input files (tests/file/) are data: the layout of the include
# lines there is what the rooms' check is tested on.
set -euo pipefail
cd "$(dirname "$0")/.."

formattatore=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$formattatore" >/dev/null; then
  echo "formato_sorgenti: $formattatore not found" >&2
  exit 2
fi

# git lists the files; a failure inside the process substitution below would
# go unseen, and no file checked would pass.
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "formato_sorgenti: needs git and a git checkout to list the files" >&2
  exit 2
fi
file=()
while IFS= read -r -d '' f; do file+=("$f"); done \
  < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' ':!tests/file/')
if [ ${#file[@]} -eq 0 ]; then
  echo "formato_sorgenti: no file to check" >&2
  exit 2
fi

diversi=0
for f in "${file[@]}"; do
  if ! "$formattatore" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    diversi=$((diversi + 1))
  fi
done
echo "formato_sorgenti: ${#file[@]} files checked, $diversi not formatted"
[ "$diversi" -eq 0 ]
