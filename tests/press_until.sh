# Sourced by the end-to-end scripts. press_until WINDOW KEY CHECK...: presses KEY in WINDOW, sent to
# that window itself, until CHECK holds, again every two seconds, for at most thirty seconds; fails
# (status 1) if it never holds. On a busy machine, and with no window manager to give a new window
# the keyboard, a key that reaches a window before it takes keys is lost; a key sent to a window
# that has just gone is passed over.
press_until() {
    local win=$1 key=$2 until=$((SECONDS + 30)) tries
    shift 2
    while [ "$SECONDS" -lt "$until" ]; do
        xdotool key --window "$win" "$key" 2>/dev/null || true
        for tries in $(seq 40); do
            if "$@"; then return 0; fi
            sleep 0.05
        done
    done
    return 1
}
