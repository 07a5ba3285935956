#!/usr/bin/env bash
# Starts the real glyfora on an X server of its own, finds its window by its caption, closes it as
# a window manager would, and checks that the program ends with status 0. Gives up after about
# 20 seconds with a message saying which step did not finish.
#
#   end_to_end.sh GLYFORA CLOSE_WINDOW
set -euo pipefail

glyfora=${1:?usage: end_to_end.sh GLYFORA CLOSE_WINDOW}
close_window=${2:?usage: end_to_end.sh GLYFORA CLOSE_WINDOW}
deadline=$((SECONDS + 20))

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

seconds_left() {
    local left=$((deadline - SECONDS))
    echo $((left > 1 ? left : 1))
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Xvfb picks a free display itself and writes its number once it takes clients, so that runs in
# parallel do not collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb took too long to start"
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb

"$glyfora" >"$work/glyfora.log" 2>&1 &
glyfora_pid=$!

window=$(timeout "$(seconds_left)" xdotool search --sync --name '^\.:Glyfora:\.$' | head -n1) ||
    fail "no window with the caption .:Glyfora:. appeared"
[ -n "$window" ] || fail "no window with the caption .:Glyfora:. appeared"

"$close_window" "$window" || fail "could not ask window $window to close"

while kill -0 "$glyfora_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "glyfora did not end after its window was closed"
    sleep 0.05
done
status=0
wait "$glyfora_pid" || status=$?
glyfora_pid=
[ "$status" -eq 0 ] || fail "glyfora ended with status $status"
echo "glyfora opened its window and ended with status 0 when it was closed"
