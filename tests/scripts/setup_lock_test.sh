#!/usr/bin/env bash
# scripts/setup.sh against a stand-in apt-get whose lock another package manager holds: it waits,
# saying so, and installs once the lock is free; gives up with a message when it stays held; and
# fails at once, without waiting, on any other error. Nothing is installed: dpkg-query, id and
# apt-get are stand-ins on the PATH.
#     setup_lock_test.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: setup_lock_test.sh SOURCE_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

bin=$scratch/bin
mkdir "$bin"
# Every package missing; root, so that no sudo is asked for.
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$bin/id"
# apt-get: fails as a held lock makes it fail for the first $LOCKED calls (all of them for
# "always"), or with another error for "broken"; records each call's arguments.
cat >"$bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$CALLS"
n=$(wc -l <"$CALLS")
if [ "$LOCKED" = broken ]; then
  echo "E: Unable to locate package nosuchpackage" >&2
  exit 100
fi
if [ "$LOCKED" = always ] || [ "$n" -le "$LOCKED" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
exit 0
STUB
chmod +x "$bin"/*

run_setup() { # LOCKED WAIT: the exit status; the messages in $scratch/err
  local status=0
  : >"$scratch/calls"
  PATH="$bin:$PATH" CALLS=$scratch/calls LOCKED=$1 SETUP_LOCK_WAIT=$2 SETUP_LOCK_POLL=1 \
    bash "$source_dir/scripts/setup.sh" >"$scratch/out" 2>"$scratch/err" || status=$?
  return $status
}

# Held for the first two calls: update waits, then both steps run.
if run_setup 2 60; then
  grep -q 'another package manager holds the lock.*waiting for it, up to 60 s' "$scratch/err" ||
    fail "no word of the wait: $(cat "$scratch/err")"
  [ "$(grep -c 'waiting for it' "$scratch/err")" = 1 ] || fail "the wait told more than once: $(cat "$scratch/err")"
  grep -q ' update ' "$scratch/calls" && grep -q ' install .*gcc-avr' "$scratch/calls" ||
    fail "update and install did not both run: $(cat "$scratch/calls")"
  [ "$(wc -l <"$scratch/calls")" = 4 ] || fail "expected 4 apt-get calls: $(cat "$scratch/calls")"
  grep -q 'Could not get lock' "$scratch/err" && fail "a lock message of a wait that ended well: $(cat "$scratch/err")"
else
  fail "setup failed though the lock was freed: $(cat "$scratch/err")"
fi

# Held throughout: it gives up after the wait, with apt's message and its own.
start=$SECONDS
if run_setup always 2; then
  fail "setup succeeded with the lock held"
else
  grep -q 'still holds the lock after 2 s' "$scratch/err" || fail "no word of giving up: $(cat "$scratch/err")"
  grep -q 'Could not get lock' "$scratch/err" || fail "apt's own message left out: $(cat "$scratch/err")"
  [ $((SECONDS - start)) -le 10 ] || fail "it waited $((SECONDS - start)) s, not about 2"
fi

# Another error: no wait.
if run_setup broken 60; then
  fail "setup succeeded though apt-get failed"
else
  grep -q 'waiting' "$scratch/err" && fail "it waited on an error that is not the lock"
  grep -q 'Unable to locate package' "$scratch/err" || fail "apt's message left out: $(cat "$scratch/err")"
  [ "$(wc -l <"$scratch/calls")" = 1 ] || fail "apt-get was called again after an error: $(cat "$scratch/calls")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "setup waits for the package lock: ok"
