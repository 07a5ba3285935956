#!/usr/bin/env bash
# Times glyfora-export on the whole alphabet at 16 and at 48 points as whole processes, beside
# the floor every Qt tool that draws text pays (bench/qt_text_floor.cpp: start, open the font,
# draw one string), and prints the medians and the ratios to that floor.
# Targets: export at most 1.5 x the floor at 16 points and 2 x at 48 points.
#
#   bench/export_timing.sh            builds the bench preset (Release, in build-bench), 21 runs each
#   RUNS=51 FONT=Homa bench/export_timing.sh
#   FORMS=exact bench/export_timing.sh     the forms drawn alone between joiners
#   EXPORT=/path/to/glyfora-export bench/export_timing.sh    times a program already built
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
runs=${RUNS:-21}
font=${FONT:-Nazli}
forms=${FORMS:-cut}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "${EXPORT:-}" ]; then
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target glyfora-export >/dev/null)
  EXPORT=$build/bin/glyfora-export
  flags=$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$build/CMakeCache.txt")
else
  flags="-O3 -DNDEBUG"
fi
floor=$work/qt_text_floor
# shellcheck disable=SC2046,SC2086
g++ -std=c++20 $flags -fPIC "$root/bench/qt_text_floor.cpp" -o "$floor" $(pkg-config --cflags --libs Qt6Gui)

# Both run headless, as in a build script.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

# The median wall time in milliseconds of RUNS runs of a command, after one run that warms the
# caches.
median_ms() {
  "${headless[@]}" "$@" >/dev/null 2>&1 || true
  local times=() start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "${headless[@]}" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

"${headless[@]}" "$EXPORT" --font "$font" -o "$work/check.bas" ||
  { echo "export_timing: $EXPORT does not run" >&2; exit 1; }

echo "glyfora-export --forms $forms, $font, the whole alphabet (34 letters, 136 forms), $runs runs each, medians"
printf '%-7s %12s %12s %8s %8s\n' size floor_ms export_ms ratio target
for size in 16 48; do
  target=$([ "$size" = 16 ] && echo 1.5 || echo 2.0)
  f=$(median_ms "$floor" "$font" "$size")
  e=$(median_ms "$EXPORT" --font "$font" --size "$size" --forms "$forms" -o "$work/out.bas")
  awk -v s="$size" -v f="$f" -v e="$e" -v t="$target" 'BEGIN {
    r = e / f; printf "%-7s %12.1f %12.1f %8.2f %8s %s\n", s " pt", f, e, r, t, (r <= t ? "met" : "MISSED") }'
done
