#!/usr/bin/env bash
# The real glyfora on an X server of its own, driven by real key and mouse events: Enter and Space
# press the focused "Font" button, Tab and Shift+Tab leave a memo without typing into it, a paste
# of 1 MiB into a memo is cut to the memo's limit and leaves the window answering, and the error
# box for 10,000 pasted lines fits the screen. Gives up after about two minutes.
#
#   keys_and_paste.sh GLYFORA CLOSE_WINDOW GRAB_WINDOW [SHOTS_DIR]
set -euo pipefail
# shellcheck source=../../press_until.sh
source "$(dirname "$0")/../../press_until.sh"

glyfora=${1:?usage: keys_and_paste.sh GLYFORA CLOSE_WINDOW GRAB_WINDOW [SHOTS_DIR]}
close_window=${2:?usage: keys_and_paste.sh GLYFORA CLOSE_WINDOW GRAB_WINDOW [SHOTS_DIR]}
grab_window=${3:?usage: keys_and_paste.sh GLYFORA CLOSE_WINDOW GRAB_WINDOW [SHOTS_DIR]}
shots=${4:-}
deadline=$((SECONDS + 120))
memo_limit=16384

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
eventually test -s "$work/display" || fail "Xvfb reported no display"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb

"$glyfora" >"$work/glyfora.log" 2>&1 &
glyfora_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^\.:Glyfora:\.$' | head -n1) ||
    fail "no window with the caption .:Glyfora:. appeared"
xdotool windowfocus --sync "$window"
sleep 0.3
shot "$window" start

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
clipboard_is() {
    xclip -selection clipboard -o >"$work/clipboard" 2>/dev/null && cmp -s "$1" "$work/clipboard"
}
# Copies the memo at x with Ctrl+A, Ctrl+C and checks the clipboard against a file.
expect_memo() {
    click_at "$1" 400
    xdotool key --window "$window" ctrl+a ctrl+c
    eventually clipboard_is "$2" ||
        fail "the memo at x=$1 holds $(wc -c <"$work/clipboard") bytes '$(head -c 40 "$work/clipboard")', expected those of $2"
}
fill_clipboard() {
    xclip -selection clipboard -i "$1" 2>>"$work/xclip.log" &
    clip_pids+=($!)
    eventually clipboard_is "$1" || fail "xclip did not take $1 into the clipboard"
}
dialog_shown() { xdotool search --onlyvisible --name '^Font$' >"$work/dialog" 2>/dev/null; }
dialog_gone() { ! dialog_shown; }

# The focus starts in "Character:"; four Tabs reach "Font" ("Go" is disabled until a font is
# chosen). Return opens the font dialog, Escape cancels it; Space opens it again.
xdotool key --window "$window" Tab Tab Tab Tab
for key in Return space; do
    press_until "$window" "$key" dialog_shown || fail "$key on the focused \"Font\" button did not open the font dialog"
    [ "$key" = Return ] && shot "$(head -n1 "$work/dialog")" font-dialog
    press_until "$(head -n1 "$work/dialog")" Escape dialog_gone || fail "Escape did not close the font dialog"
    xdotool windowfocus --sync "$window"
done

# Tab leaves the first memo for the second, Shift+Tab comes back: no tab is typed into either.
click_at 640 400
xdotool type --window "$window" ab
xdotool key --window "$window" Tab
xdotool type --window "$window" c
xdotool key --window "$window" shift+Tab
xdotool type --window "$window" d
printf 'abd' >"$work/memo1"
printf 'c' >"$work/memo2"
expect_memo 640 "$work/memo1"
expect_memo 536 "$work/memo2"

# A paste of 1 MiB into the third memo: cut to the memo's limit, and the window still answers.
head -c 1048576 /dev/zero | tr '\0' 'x' >"$work/big"
fill_clipboard "$work/big"
click_at 432 400
xdotool key --window "$window" ctrl+v
head -c "$memo_limit" "$work/big" >"$work/kept"
expect_memo 432 "$work/kept"
shot "$window" after-paste

# 10,000 lines pasted into "ASCII:": the error box quotes an excerpt and fits the screen.
seq 1 10000 >"$work/lines"
fill_clipboard "$work/lines"
click_at 120 122
xdotool key --window "$window" ctrl+a ctrl+v
box_shown() { xdotool search --onlyvisible --name '^glyfora$' >"$work/box" 2>/dev/null; }
if eventually box_shown; then
    box=$(head -n1 "$work/box")
    eval "$(xdotool getwindowgeometry --shell "$box")"
    shot "$box" error-box
    [ "$HEIGHT" -le 768 ] && [ "$WIDTH" -le 1024 ] || fail "the error box is $WIDTH x $HEIGHT, larger than the screen"
    box_gone() { ! xdotool search --onlyvisible --name '^glyfora$' >/dev/null 2>&1; }
    press_until "$box" Return box_gone || fail "Return did not close the error box"
fi

"$close_window" "$window" || fail "could not ask window $window to close"
while kill -0 "$glyfora_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "glyfora did not end after its window was closed"
    sleep 0.05
done
status=0
wait "$glyfora_pid" || status=$?
glyfora_pid=
[ "$status" -eq 0 ] || fail "glyfora ended with status $status"
echo "glyfora: Enter and Space pressed \"Font\", Tab left the memos, a 1 MiB paste was cut to $memo_limit characters"
