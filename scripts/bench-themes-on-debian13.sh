#!/usr/bin/env bash
# Runs bench-themes.sh in the Debian 13 ("trixie", Qt 6.8) root (see
# debian13.sh), the one release here whose Qt 6 has KDE's platform theme.
# The theme packages it installs stay in the root. The clone's files go to a
# folder of their own there, so a test run in the root keeps its tree.
# Arguments go to bench-themes.sh.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$TESSARO_ROOT/scripts/debian13.sh"

project=/srv/tessaro-themes
debian13_enter
as_root mkdir -p "$DEBIAN13_ROOT$project"
as_root rsync -a --no-times --checksum --delete --exclude='/.git/' --exclude='/build/' --exclude='/build-*/' \
    "$TESSARO_ROOT/" "$DEBIAN13_ROOT$project/"
debian13_run -- bash "$project/scripts/bench-themes.sh" "$@" || die "the theme benchmark failed on Debian 13"
