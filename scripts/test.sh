#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three ways: the normal build with
# warnings as errors (its tests include the Debian package, made and unpacked in a scratch folder),
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each
# fuzz target (FUZZ_SECONDS, 60 by default; 0 skips fuzzing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/setup.sh"

echo "== build and tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

echo "== tests under the sanitizers"
cmake -S "$root" -B "$build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON \
  -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build-sanitize"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions="$root/scripts/lsan-suppressions.txt" \
  ctest --test-dir "$build-sanitize" --output-on-failure -j "$jobs"

if [ "${FUZZ_SECONDS:-60}" != 0 ]; then
  echo "== fuzzing"
  FUZZ_BUILD_DIR="$build-fuzz" "$root/scripts/fuzz.sh"
fi
