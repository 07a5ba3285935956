#!/usr/bin/env bash
# Installs what is missing, builds, and starts one of the programs: scripts/run.sh glyfora|pixlet [args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
program=${1:-glyfora}
shift || true

case "$program" in
  glyfora|pixlet|glyfora-export) ;;
  *) echo "usage: scripts/run.sh glyfora|pixlet|glyfora-export [arguments]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$program" >/dev/null
exec "$build/bin/$program" "$@"
