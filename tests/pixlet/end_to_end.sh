#!/usr/bin/env bash
# Runs the real pixlet on an X server of its own and drives it with X events: clicks cells and commands,
# edits the line, copies it, paints by dragging, loads a typed line with Enter, shifts the drawing and
# copies from the keyboard, reads the clipboard from outside, then closes the window as a window
# manager would and checks that the program ends with status 0.
#
#   end_to_end.sh PIXLET CLOSE_WINDOW
#
# With PIXLET_SCREENSHOT=file.png set, it also saves a picture of the window (needs ImageMagick).
set -euo pipefail

pixlet=${1:?usage: end_to_end.sh PIXLET CLOSE_WINDOW}
close_window=${2:?usage: end_to_end.sh PIXLET CLOSE_WINDOW}
caption='کدسازي براي نمايشگر'

work=$(mktemp -d)
xvfb_pid=
pixlet_pid=
cleanup() {
    if [ -n "$pixlet_pid" ]; then kill "$pixlet_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/pixlet.log" ]; then
        echo "--- output of pixlet:" >&2
        cat "$work/pixlet.log" >&2
    fi
    exit 1
}

# Polls a command every 50 ms for up to five seconds.
eventually() {
    local _
    for _ in $(seq 100); do
        if "$@"; then return 0; fi
        sleep 0.05
    done
    return 1
}

for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Xvfb chooses a free display itself and writes its number once it accepts clients, so runs in parallel
# do not collide.
Xvfb -displayfd 3 -screen 0 640x400x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
eventually test -s "$work/display" || fail "Xvfb reported no display: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

QT_QPA_PLATFORM=xcb "$pixlet" >"$work/pixlet.log" 2>&1 &
pixlet_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pixlet_pid" | head -n 1) ||
    fail "no window of pixlet appeared within 10 s"
[ "$(xdotool getwindowname "$window")" = "$caption" ] ||
    fail "window caption is '$(xdotool getwindowname "$window")', expected '$caption'"

# Places in window pixels: cells are 25 px on a 24 px pitch from (32, 48); the command buttons are 257 x 34.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click_cell() { click_at "$(cell_x "$1")" "$(cell_y "$1")"; }
click_copy() { click_at 328 57; }
click_invert() { click_at 328 209; }
click_line() { click_at 200 20; }
cell_x() { echo $((32 + 24 * (($1 - 1) % 5) + 12)); }
cell_y() { echo $((48 + 24 * (($1 - 1) / 5) + 12)); }
# Presses the left button on the first cell, moves over the others in turn and lets go on the last.
drag_cells() {
    xdotool mousemove --window "$window" "$(cell_x "$1")" "$(cell_y "$1")" mousedown 1
    shift
    local cell
    for cell in "$@"; do
        xdotool mousemove --window "$window" "$(cell_x "$cell")" "$(cell_y "$cell")"
    done
    xdotool mouseup 1
}

clipboard_is() {
    xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null &&
        printf '%s' "$1" | cmp -s - "$work/clipboard"
}
expect_clipboard() {
    eventually clipboard_is "$1" ||
        fail "clipboard holds '$(cat "$work/clipboard" 2>/dev/null)', expected exactly '$1'"
}

# The clipboard under X belongs to the program, so everything is read while pixlet still runs.
for cell in 1 3 8 13 40; do click_cell "$cell"; done
click_copy
expect_clipboard 'flash unsigned char char?[8] = { 0x14, 0x4, 0x4, 0x0, 0x0, 0x0, 0x0,0x1 };'

if [ -n "${PIXLET_SCREENSHOT:-}" ]; then
    import -window "$window" "$PIXLET_SCREENSHOT" || fail "could not save the screenshot"
fi

click_invert
click_copy
expect_clipboard 'flash unsigned char char?[8] = { 0xB, 0x1B, 0x1B, 0x1F, 0x1F, 0x1F, 0x1F,0x1E };'

# Name the array: put the text cursor after "char?" and replace the "?" with 7.
xdotool windowfocus --sync "$window"
click_line
xdotool key --window "$window" Home
xdotool key --window "$window" --repeat 25 Right
xdotool key --window "$window" BackSpace 7
click_copy
expect_clipboard 'flash unsigned char char7[8] = { 0xB, 0x1B, 0x1B, 0x1F, 0x1F, 0x1F, 0x1F,0x1E };'

# Drag along the top row from its clear first cell: every cell passed over is set. The change of a
# cell writes the line afresh, so the name goes back to "char?".
drag_cells 1 2 3 4 5
click_copy
expect_clipboard 'flash unsigned char char?[8] = { 0x1F, 0x1B, 0x1B, 0x1F, 0x1F, 0x1F, 0x1F,0x1E };'

# Drag from the set cell 2 straight down to cell 22 in one move: the cells between clear as well.
drag_cells 2 22
click_copy
expect_clipboard 'flash unsigned char char?[8] = { 0x17, 0x13, 0x13, 0x17, 0x17, 0x1F, 0x1F,0x1E };'

# Type a line of decimals over the code line and load it with Enter.
click_line
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" '4 14 14 14 31 0 4 0'
xdotool key --window "$window" Return
click_copy
expect_clipboard 'flash unsigned char char?[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };'

# From the code line back to the last cell, shift the drawing right and copy with the keyboard.
click_line
xdotool key --window "$window" shift+Tab shift+Right ctrl+c
expect_clipboard 'flash unsigned char char?[8] = { 0x2, 0x7, 0x7, 0x7, 0x1F, 0x0, 0x2,0x0 };'

"$close_window" "$window" || fail "could not send the close request"
pixlet_ended() { ! kill -0 "$pixlet_pid" 2>/dev/null; }
eventually pixlet_ended || fail "pixlet still runs 5 s after its window was asked to close"
status=0
wait "$pixlet_pid" || status=$?
pixlet_pid=
[ "$status" -eq 0 ] || fail "pixlet ended with status $status"
echo "pixlet end to end: passed"
