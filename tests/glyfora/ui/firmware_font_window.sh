#!/usr/bin/env bash
# The firmware font window of the real glyfora on an X server of its own, driven by real key
# events: Ctrl+E opens it from the main window; Nazli 16 px is chosen in it, a line typed; the
# picture saved (Ctrl+Shift+S) is compared with the same line drawn by the saved header's routines
# compiled with the C compiler, and the header saved (Ctrl+S) with glyfora-export's bytes for the
# same options; the copy button puts that command on the clipboard; Escape closes the window.
# glyfora --firmware-font refuses what glyfora-export refuses, with its message and status, and
# opens the window on the options it takes. Gives up after about three minutes.
#
#   firmware_font_window.sh GLYFORA GLYFORA_EXPORT CLOSE_WINDOW GRAB_WINDOW PICTURE_TEXT DRAW_DISPLAY_C [SHOTS_DIR]
set -euo pipefail

usage="usage: firmware_font_window.sh GLYFORA GLYFORA_EXPORT CLOSE_WINDOW GRAB_WINDOW PICTURE_TEXT DRAW_DISPLAY_C [SHOTS_DIR]"
glyfora=${1:?$usage}
glyfora_export=${2:?$usage}
close_window=${3:?$usage}
grab_window=${4:?$usage}
picture_text=${5:?$usage}
draw_display=${6:?$usage}
shots=${7:-}
deadline=$((SECONDS + 180))
line='سلام، ساعت ۱۰:۳۰ لطفاً'

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
cc=$(command -v gcc || command -v cc) || fail "no C compiler"
"$glyfora_export" --list-fonts >"$work/fonts" 2>/dev/null || true
grep -qx Nazli "$work/fonts" || { echo "SKIP: Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)"; exit 0; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
eventually test -s "$work/display" || fail "Xvfb reported no display"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# Qt's note on a missing runtime folder would stand in the messages compared below.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# A command line glyfora-export refuses is refused with its message and status, and no window.
for bad in "--px 5" "--px 16 --prefix 9lives" "--px 16 --pack diagonal" "--px 16 --yeh greek"; do
    status=0
    # shellcheck disable=SC2086
    "$glyfora" --firmware-font --font Nazli $bad >"$work/out" 2>"$work/err" || status=$?
    export_status=0
    # shellcheck disable=SC2086
    "$glyfora_export" --font Nazli $bad -o "$work/refused.h" 2>"$work/export-err" || export_status=$?
    [ "$status" -eq "$export_status" ] && [ "$status" -eq 2 ] ||
        fail "glyfora --firmware-font $bad ended with $status, glyfora-export with $export_status: $(head -c 3000 "$work/err")"
    # (the programs' own lines: a sanitizer build adds its summary)
    [ "$(sed -n 's/^glyfora: //p' "$work/err")" = "$(sed -n 's/^glyfora-export: //p' "$work/export-err")" ] ||
        fail "glyfora --firmware-font $bad said '$(cat "$work/err")', glyfora-export '$(cat "$work/export-err")'"
done

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
shown() { [ -n "$(window_named "$1")" ]; }
gone() { ! shown "$1"; }

"$glyfora" >"$work/glyfora.log" 2>&1 &
glyfora_pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^\.:Glyfora:\.$' | head -n1) ||
    fail "no window with the caption .:Glyfora:. appeared"
xdotool windowfocus --sync "$main"
sleep 0.3

# Ctrl+E opens the firmware font window, with the focus in its text field.
xdotool key --window "$main" ctrl+e
eventually shown '^Firmware font$' || fail "Ctrl+E did not open the firmware font window"
font_window=$(window_named '^Firmware font$')
xdotool windowfocus --sync "$font_window"
sleep 0.5

# Another face and size first, then Nazli 16 px, all with keys (a face typed by its name, which
# must hold no space: Space opens the list): four Tabs from the text reach the
# face (past the sample lines, the display size and the zoom); three more the pixel size.
choose_face() {
    xdotool key --window "$font_window" alt+t Tab Tab Tab Tab
    sleep 0.6 # a new search of the list, not one after the letters typed before
    xdotool type --window "$font_window" "$1"
    xdotool key --window "$font_window" Tab Tab Tab ctrl+a
    xdotool type --window "$font_window" "$2"
    xdotool key --window "$font_window" Tab
}
choose_face Homa 12
choose_face "Nazli" 16
command_is() {
    xdotool key --window "$font_window" alt+c
    xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null &&
        [ "$(cat "$work/clipboard")" = "$1" ]
}
eventually command_is "glyfora-export --font Nazli --px 16 -o glyph.h" ||
    fail "the command line is '$(cat "$work/clipboard")' after choosing Nazli 16 px"

# The line, typed into the text field (again where a busy machine lost a key of its layout
# switches: the field is read back through the clipboard); Enter draws it.
typed_line() {
    xdotool key --window "$font_window" alt+t ctrl+a BackSpace
    xdotool type --delay 30 --window "$font_window" "$line"
    xdotool key --window "$font_window" ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null && [ "$(cat "$work/clipboard")" = "$line" ]
}
typed_line || typed_line || typed_line || fail "the text field holds '$(cat "$work/clipboard")', not the line typed"
xdotool key --window "$font_window" End Return
sleep 0.5
shot "$font_window" firmware-font-window

# Ctrl+Shift+S: the picture, its name typed into the file dialog.
save_as() {
    # The key again where it came before the window was active once more after the last dialog.
    local pressed
    for pressed in 1 2 3 4 5; do
        xdotool windowfocus --sync "$font_window" 2>/dev/null || true
        xdotool key --window "$font_window" "$1"
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            shown "^$2\$" && break 2
            sleep 0.3
        done
    done
    shown "^$2\$" || fail "$1 did not open the dialog '$2'"
    local dialog
    dialog=$(window_named "^$2\$")
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    sleep 0.5
    # The name pasted: keys typed while the list of completions opens can be lost.
    printf '%s' "$3" >"$work/name"
    xclip -selection clipboard -i "$work/name" 2>>"$work/xclip.log" &
    clip_pids+=($!)
    sleep 0.3
    xdotool key ctrl+a ctrl+v
    sleep 0.5
    # Return takes the name; a second one where the first only closed the list of completions.
    local tries
    for tries in 1 2 3; do
        shown "^$2\$" || break
        xdotool key Return
        sleep 1
    done
    eventually test -s "$3" || fail "$1 wrote no $3"
    eventually gone "^$2\$" || fail "the dialog '$2' stayed open"
    xdotool windowfocus --sync "$font_window"
    sleep 0.3
}
save_as ctrl+shift+s "Save picture" "$work/display.png"
save_as ctrl+s "Save header" "$work/font.h"

# The header's bytes are those glyfora-export writes for the command line the window shows.
"$glyfora_export" --font Nazli --px 16 -o "$work/export.h" || fail "glyfora-export failed"
cmp "$work/font.h" "$work/export.h" || fail "the saved header differs from glyfora-export's"

# The picture: one pixel for each of the 128 x 64 display's, lit black, as the header draws it.
"$cc" -std=c99 -O1 -Wall -Werror -I "$work" "$draw_display" -o "$work/draw_display" ||
    fail "the drawing program did not compile against the saved header"
"$work/draw_display" "$line" 128 64 >"$work/expected.txt" || fail "the drawing program failed"
"$picture_text" "$work/display.png" >"$work/saved.txt" || fail "the saved picture cannot be read"
grep -q '#' "$work/expected.txt" || fail "the header drew nothing"
diff "$work/expected.txt" "$work/saved.txt" >"$work/picture.diff" ||
    fail "the saved picture differs from the header's drawing of the line: $(head -c 2000 "$work/picture.diff")"

# Escape closes the firmware font window; the main window stays.
xdotool key Escape # (sent to the window itself, the key's release would find it gone)
eventually gone '^Firmware font$' || fail "Escape did not close the firmware font window"
shown '^\.:Glyfora:\.$' || fail "the main window went with the firmware font window"
"$close_window" "$main" || fail "could not ask window $main to close"
while kill -0 "$glyfora_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "glyfora did not end after its window was closed"
    sleep 0.05
done
status=0
wait "$glyfora_pid" || status=$?
glyfora_pid=
[ "$status" -eq 0 ] || fail "glyfora ended with status $status"

# glyfora --firmware-font opens the window on the options of a build script's line.
"$glyfora" --firmware-font --font Nazli --px 12 --prefix small --letters Qt >"$work/glyfora.log" 2>&1 &
glyfora_pid=$!
eventually shown '^Firmware font$' || fail "glyfora --firmware-font opened no firmware font window"
font_window=$(window_named '^Firmware font$')
xdotool windowfocus --sync "$font_window"
eventually command_is "glyfora-export --font Nazli --px 12 --prefix small --letters Qt -o small.h" ||
    fail "the window opened with the command line '$(cat "$work/clipboard")'"
echo "glyfora: the firmware font window saved the header glyfora-export writes and the display the header draws"
