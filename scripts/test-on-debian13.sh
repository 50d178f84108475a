#!/usr/bin/env bash
# Runs the Linux test command once more on Debian 13 ("trixie", Qt 6.8), in a
# Debian root of its own (see debian13.sh), on a copy of the clone's files
# kept there, whose build folders stay for the next run.
# Arguments go to the test command:
# --packages-only makes the root ready without building, --no-sanitizers
# leaves out the sanitized half.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$TESSARO_ROOT/scripts/debian13.sh"

project=/root/tessaro
debian13_enter
debian13_copy_clone "$project"
debian13_run -- bash "$project/scripts/build-and-test.sh" "$@" || die "tests failed on Debian 13"
