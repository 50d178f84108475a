#!/usr/bin/env bash
# Runs the Linux test command once more on Debian 13 ("trixie", Qt 6.8), in a
# Debian root of its own (see debian13.sh). The clone's files are copied into
# the root, those whose content is unchanged keeping their time there and the
# others taking the time of the copy; its build folders stay too, so a later
# run rebuilds what changed, and only that, even from a fresh clone.
# Arguments go to the test command:
# --packages-only makes the root ready without building, --no-sanitizers
# leaves out the sanitized half.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$TESSARO_ROOT/scripts/debian13.sh"

project=/root/tessaro
debian13_enter
as_root mkdir -p "$DEBIAN13_ROOT$project"
as_root rsync -a --no-times --checksum --delete --exclude='/.git/' --exclude='/build/' --exclude='/build-*/' \
    "$TESSARO_ROOT/" "$DEBIAN13_ROOT$project/"
debian13_run -- bash "$project/scripts/build-and-test.sh" "$@" || die "tests failed on Debian 13"
