#!/usr/bin/env bash
# Installs what is missing, checks that the sources are laid out as .clang-format says, then
# builds and runs every test three ways: the normal build with
# warnings as errors (its tests include the Debian package, made and unpacked in a scratch folder),
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each
# fuzz target (FUZZ_SECONDS, 60 by default; 0 skips fuzzing). Each way is a preset of
# CMakePresets.json: release (in build/), sanitize (build-sanitize/) and fuzz (build-fuzz/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

"$root/scripts/setup.sh"

echo "== layout of the sources"
"$root/scripts/check_format.sh"

echo "== build and tests"
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -j "$jobs" --output-on-failure

echo "== tests under the sanitizers"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize -j "$jobs" --output-on-failure

if [ "${FUZZ_SECONDS:-60}" != 0 ]; then
  echo "== fuzzing"
  "$root/scripts/fuzz.sh"
fi
