# Sourced by glyfora's end-to-end scripts once they have set their deadline (and shots and
# grab_window, where they take pictures): a scratch folder $work, the processes they start
# (xvfb_pid, glyfora_pid, clip_pids) ended on exit, and the steps they share.
work=$(mktemp -d)
xvfb_pid=
glyfora_pid=
clip_pids=()
cleanup() {
    for pid in "$glyfora_pid" "${clip_pids[@]}" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Says what failed, with what Xvfb and glyfora printed, and ends the script.
fail() {
    echo "FAIL: $*" >&2
    for log in xvfb glyfora; do
        if [ -s "$work/$log.log" ]; then
            echo "--- output of $log:" >&2
            cat "$work/$log.log" >&2
        fi
    done
    exit 1
}

# Runs a command until it succeeds, for at most thirty seconds (a sanitizer build on a machine
# busy with the other tests is slow) and not past the deadline.
eventually() {
    local until=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$until" ] && [ "$SECONDS" -lt "$deadline" ]; do
        if "$@"; then return 0; fi
        sleep 0.05
    done
    return 1
}

# A picture of window $1 as $shots/$2.png, where pictures are asked for.
shot() {
    if [ -n "$shots" ]; then "$grab_window" "$1" "$shots/$2.png" || fail "could not grab window $1"; fi
}
