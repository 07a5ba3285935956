#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the sanitizers (the fuzz preset, in build-fuzz/), and
# runs each for a bounded time (FUZZ_SECONDS, 60 by default), all at once. The corpus kept in
# fuzz/corpus is read, never written: what a run finds goes to a scratch folder, a crashing input to
# build-fuzz/crashes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$root/build-fuzz
seconds=${FUZZ_SECONDS:-60}

# fuzz/CMakeLists.txt lists the targets; the configure step names them in fuzz_targets.txt.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers
mapfile -t targets <"$build/fuzz_targets.txt"

mkdir -p "$build/crashes"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
pids=()
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work"
  "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$t-" "$work" "$root/fuzz/corpus/$t" \
    >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -o 'Done [0-9]* runs' "$build/${targets[$i]}.log" || echo done)"
  else
    echo "fuzz ${targets[$i]}: FAILED, see $build/${targets[$i]}.log" >&2
    tail -n 30 "$build/${targets[$i]}.log" >&2
    failed=1
  fi
done
exit $failed
