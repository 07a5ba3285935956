#!/usr/bin/env bash
# Starts a window program with no display to reach and checks that it says so in one line,
# "<name>: cannot open a display ...", and ends with status 1 instead of aborting; a platform
# plugin that is not installed is named as the cause instead.
set -u
name=${1:?usage: no_display.sh NAME PROGRAM}
program=${2:?usage: no_display.sh NAME PROGRAM}

for display in "" ":64999"; do
  if [ -z "$display" ]; then
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
  else
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1)
  fi
  status=$?
  lines=$(printf '%s\n' "$output" | wc -l)
  if [ "$status" != 1 ] || [ "$lines" != 1 ] || [[ "$output" != "$name: cannot open a display "* ]]; then
    echo "FAIL with DISPLAY='$display': status $status, output:" >&2
    printf '%s\n' "$output" >&2
    exit 1
  fi
done
# A platform that is not installed is named as the cause, not the display.
output=$(env -u WAYLAND_DISPLAY DISPLAY=:64999 QT_QPA_PLATFORM=no-such-platform "$program" 2>&1)
status=$?
if [ "$status" != 1 ] || [ "$(printf '%s\n' "$output" | wc -l)" != 1 ] ||
  [[ "$output" != "$name: the Qt platform plugin \"no-such-platform\" is not installed "* ]]; then
  echo "FAIL with QT_QPA_PLATFORM=no-such-platform: status $status, output:" >&2
  printf '%s\n' "$output" >&2
  exit 1
fi
echo "$name without a display: passed"
