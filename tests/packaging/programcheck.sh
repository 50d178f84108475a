# Sourced by the tests that start an installed trainer: a scratch folder
# removed at the end, and starting the program and ending it the way a user
# does, with "Schliessen".
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Outside the build tree, so nothing looking for the built program finds a copy here.
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the given command on X and sets $pid and $window, its main window.
# It waits as long as the process lives, since a command may build first.
start_program() {
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 "$@" \
        >"$work/program.log" 2>&1 &
    pid=$!
    window=
    while [ -z "$window" ] && kill -0 "$pid" 2>/dev/null; do
        window=$(main_window "$pid")
    done
    [ -n "$window" ] || { tail -n 30 "$work/program.log"; fail "$* showed no window"; }
}

# Clicks "Schliessen" in $window; the program must end, with status 0.
close_program() {
    local status=0
    click_schliessen "$window"
    timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end after Schliessen"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { tail -n 30 "$work/program.log"; fail "the program ended with status $status"; }
}
