#!/usr/bin/env bash
# Checks that every C and C++ source the project owns is laid out as .clang-format says: prints
# the files that differ and a diff of each, and fails; `scripts/check_format.sh --fix` rewrites
# them in place instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mapfile -t files < <(git ls-files -- '*.c' '*.h' '*.cpp' | grep -E '^(glyfora|pixlet|desktop|tests|fuzz|bench|examples)/' | grep -v '^fuzz/corpus/')
if [ "${1:-}" = --fix ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi

status=0
for f in "${files[@]}"; do
  if ! diff -u --label "$f" --label "$f (formatted)" "$f" <(clang-format --style=file "$f") >/tmp/format-diff.$$; then
    echo "format: $f is not laid out as .clang-format says:" >&2
    head -n 40 /tmp/format-diff.$$ >&2
    status=1
  fi
done
rm -f /tmp/format-diff.$$
[ $status -eq 0 ] && echo "format: ${#files[@]} files as .clang-format says"
exit $status
