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
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target "$program" >/dev/null)
exec "$root/build/bin/$program" "$@"
