# Sourced by the tests that start an installed trainer: a scratch folder
# removed at the end, which also keeps the program's output for a failure;
# start_program and close_program come from common.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Outside the build tree, so nothing looking for the built program finds a copy here.
work=$(mktemp -d)
program_log=$work/program.log
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
