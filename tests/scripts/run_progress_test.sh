#!/usr/bin/env bash
# scripts/run.sh shows the build's progress before it starts the program, and says nothing of a
# build when there is nothing to build. Run in a copy of the scripts with stand-ins for cmake
# (whose build has two steps to do, or none) and dpkg-query (everything installed) on the PATH,
# and a stand-in program in build/bin.
#     run_progress_test.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: run_progress_test.sh SOURCE_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

root=$scratch/root
mkdir -p "$root/scripts" "$root/build/bin" "$scratch/bin"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/setup.sh" "$root/scripts/"
printf '#!/bin/sh\necho "the program ran with $*"\n' >"$root/build/bin/glyfora-export"
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$scratch/bin/dpkg-query"
# cmake: a dry run lists the steps left ($STEPS of them); a build prints them as Ninja does.
cat >"$scratch/bin/cmake" <<'STUB'
#!/bin/sh
case "$*" in
  *--build*' -n'*|*--build*'-- -n') [ "$STEPS" = 0 ] && echo "ninja: no work to do." || { echo "[1/2] Building CXX object main.cpp.o"; echo "[2/2] Linking CXX executable bin/glyfora-export"; } ;;
  *--build*) [ "$STEPS" = 0 ] && echo "ninja: no work to do." || { echo "[1/2] Building CXX object main.cpp.o"; echo "[2/2] Linking CXX executable bin/glyfora-export"; } ;;
  *) echo "-- Configuring done" ;;
esac
STUB
chmod +x "$root/build/bin/glyfora-export" "$scratch/bin"/*

run() { # STEPS: the program's output in $scratch/out, the rest in $scratch/err
  (cd "$scratch" && PATH="$scratch/bin:$PATH" STEPS=$1 bash "$root/scripts/run.sh" glyfora-export --version \
    >"$scratch/out" 2>"$scratch/err")
}

run 2 || fail "run.sh failed: $(cat "$scratch/err")"
grep -q 'run: building glyfora-export in build/ (the release preset), 2 steps' "$scratch/err" ||
  fail "no word of the build: $(cat "$scratch/err")"
grep -q '^\[1/2\] Building' "$scratch/err" && grep -q '^\[2/2\] Linking' "$scratch/err" ||
  fail "the build's steps are not shown: $(cat "$scratch/err")"
[ "$(cat "$scratch/out")" = "the program ran with --version" ] || fail "the program's output: $(cat "$scratch/out")"

run 0 || fail "run.sh failed with nothing to build: $(cat "$scratch/err")"
[ ! -s "$scratch/err" ] || fail "a build with nothing to do said: $(cat "$scratch/err")"
[ "$(cat "$scratch/out")" = "the program ran with --version" ] || fail "the program's output: $(cat "$scratch/out")"

[ "$failures" -eq 0 ] || exit 1
echo "run.sh shows the build's progress: ok"
