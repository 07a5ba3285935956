#!/usr/bin/env bash
# Installs what is missing, builds, and starts one of the programs: scripts/run.sh glyfora|pixlet [args]
# The build is the release preset's, in build/ (the one scripts/test.sh tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-glyfora}
shift || true

case "$program" in
  glyfora|pixlet|glyfora-export) ;;
  *) echo "usage: scripts/run.sh glyfora|pixlet|glyfora-export [arguments]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
# The build's progress on the standard error (Ninja's "[n/total]" steps), so that a first build,
# some minutes on a small machine, is seen to go on; a build with nothing to do says nothing.
(cd "$root" && cmake --preset release >/dev/null)
steps=$(cd "$root" && cmake --build --preset release --target "$program" -- -n)
if grep -q '^\[' <<<"$steps"; then
  echo "run: building $program in build/ (the release preset), $(grep -c '^\[' <<<"$steps") steps" >&2
  (cd "$root" && cmake --build --preset release --target "$program") >&2
fi
exec "$root/build/bin/$program" "$@"
