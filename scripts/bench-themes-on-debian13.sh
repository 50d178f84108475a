#!/usr/bin/env bash
# Runs bench-themes.sh in a Debian 13 ("trixie", Qt 6.8) root, the one
# release here whose Qt 6 has KDE's platform theme. The root is one of its
# own beside the test root (see debian13.sh), made once and kept in the
# cache: the desktop themes and fonts it installs must not reach the tests,
# which would then start under KDE's theme where a test names KDE.
# Arguments go to bench-themes.sh.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$TESSARO_ROOT/scripts/debian13.sh"
DEBIAN13_ROOT=$DEBIAN13_CACHE/debian-13-themes

project=/root/tessaro
debian13_enter
debian13_copy_clone "$project"
debian13_run -- bash "$project/scripts/bench-themes.sh" "$@" || die "the theme benchmark failed on Debian 13"
